#pragma once

#include <QtQml/qqmlregistration.h>
#include <QString>
#include <memory>
#include <optional>

#include "app_state/job_merge.h"
#include "main/screen_controller.h"
#include "screens/merge_screen/merge_rows.h"
#include "widgets/row_model.h"

namespace kestrova {

struct Project;

// A conflict copy beside the job it copies: every difference, grouped by area, structure and
// test, with the side taken for each, and the merge. It reads both without holding either, so
// that the merge can be written once the copy's screens have gone; nothing changes until
// "Merge". The comparison is made again when either changes, keeping the choices made for
// items that are still the same.
//
// "Merge" checks first what the state alone tells (an undecided item, the job approved, either
// changed) and says it as the screen's message; then it closes this screen and the copy's
// screens beneath, writes the merged job, and shows the job's screen with a confirmation; a
// merge that fails then leaves everything as it was and shows the copy's screen again with the
// reason.
class MergeScreen : public kestrova::ScreenController {
    Q_OBJECT
    QML_NAMED_ELEMENT(MergeController)
    QML_UNCREATABLE("made by screens::mergeCopy")
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString intro READ intro NOTIFY changed)
    Q_PROPERTY(QString choicesLeft READ choicesLeft NOTIFY changed)
    // Why no merge can be made (the job approved or gone); empty when it can.
    Q_PROPERTY(QString blocked READ blocked NOTIFY changed)
    Q_PROPERTY(bool hasChoices READ hasChoices NOTIFY changed)
    Q_PROPERTY(bool canMerge READ canMerge NOTIFY changed)
    Q_PROPERTY(kestrova::RowModel* rows READ rows CONSTANT)

  public:
    MergeScreen(AppScope& scope, Project& copy, QObject* parent = nullptr);
    ~MergeScreen() override;

    QString page() const override { return QStringLiteral("screens/merge_screen/MergeScreen.qml"); }
    QString title() const { return QStringLiteral("Compare and merge"); }
    QString intro() const { return intro_; }
    QString choicesLeft() const;
    QString blocked() const { return blocked_; }
    bool hasChoices() const;
    bool canMerge() const;
    KeyedRows<MergeRow>* rows() { return &rows_; }
    // The comparison as it stands, with the choices made; none when it cannot be made.
    const JobMerge* comparison() const { return merge_ ? &*merge_ : nullptr; }

    // Takes option 0 or 1 of the item that row shows (see MergeRow).
    Q_INVOKABLE void choose(const QString& key, int option);
    // Takes the job's version ("original") or the copy's ("copy") of every item changed on
    // both sides.
    Q_INVOKABLE void preferForAll(const QString& side);
    Q_INVOKABLE void merge();

  signals:
    void changed();

  protected:
    void refresh() override;

  private:
    Action mergeFlow();
    void showRows();

    QString copyId_;
    QString jobName_;
    std::optional<JobMerge> merge_;
    QString intro_;
    QString blocked_;
    KeyedRows<MergeRow> rows_;
    bool merging_ = false;
};

}  // namespace kestrova
