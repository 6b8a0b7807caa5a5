#pragma once

#include <QObject>
#include <QVariantList>
#include <memory>

#include "fakes.h"
#include "main/plain_screen.h"
#include "platform/window_dialogs.h"
#include "platform/window_file_dialogs.h"
#include "widgets/plan_bar.h"

namespace kestrova::testing {

// What the Quick tests are given: scopes over data folders (one with the example job, one
// empty), the window's dialog requests, and values QML cannot make itself.
class TestSupport : public QObject {
    Q_OBJECT
    Q_PROPERTY(kestrova::AppScope* scope READ scope CONSTANT)
    Q_PROPERTY(kestrova::AppScope* emptyScope READ emptyScope CONSTANT)
    Q_PROPERTY(kestrova::WindowDialogs* windowDialogs READ windowDialogs CONSTANT)
    Q_PROPERTY(kestrova::WindowFileDialogs* windowFileDialogs READ windowFileDialogs CONSTANT)
    // What the last dialog asked for through windowDialogs gave: "none", or the text.
    Q_PROPERTY(QString lastAnswer MEMBER lastAnswer_ NOTIFY answered)

  public:
    TestSupport();
    ~TestSupport() override;

    AppScope* scope() { return example_->scope.get(); }
    AppScope* emptyScope() { return empty_->scope.get(); }
    WindowDialogs* windowDialogs() { return &dialogs_; }
    WindowFileDialogs* windowFileDialogs() { return &files_; }

    Q_INVOKABLE kestrova::PlanCountsValue planCounts(int done, int reason, int skipped,
                                                     int inProgress, int notStarted) const;
    // The photo sheet's rows as the window's dialogs hand them to QML.
    Q_INVOKABLE QVariantList photoChoices(bool camera) const;
    // The file id of a small picture stored in the example job's data folder.
    Q_INVOKABLE QString storedPhoto();
    // Shows a message on the example scope's message line.
    Q_INVOKABLE void showMessage(const QString& text);
    // A plain screen with this title, kept until the tests end.
    Q_INVOKABLE kestrova::PlainScreen* plainScreen(const QString& title);
    Q_INVOKABLE void askText(const QString& initial, const QString& title);
    Q_INVOKABLE void confirm(const QString& title);
    Q_INVOKABLE void pickZip();

  signals:
    void answered();

  private:
    void answer(const QString& text);

    std::unique_ptr<Harness> example_;
    std::unique_ptr<Harness> empty_;
    WindowDialogs dialogs_;
    WindowFileDialogs files_;
    QString lastAnswer_;
};

}  // namespace kestrova::testing
