#pragma once

#include <QHash>
#include <QObject>
#include <QQuickItem>
#include <QVariantList>
#include <memory>

#include "fakes.h"
#include "main/photo_viewer.h"
#include "main/plain_screen.h"
#include "platform/window_dialogs.h"
#include "platform/window_file_dialogs.h"
#include "screens/plan_screen/plan_screen.h"
#include "screens/project_screen/project_screen.h"
#include "screens/record_form/record_form.h"
#include "screens/record_screen/record_controller.h"
#include "screens/structure_screen/structure_screen.h"
#include "screens/template_builder/block_editor.h"
#include "screens/template_builder/template_builder.h"
#include "widgets/add_structures.h"
#include "widgets/plan_bar.h"

namespace kestrova {
class SummaryScreen;
class ReportScreen;
}  // namespace kestrova

namespace kestrova::testing {

// A job of about 1 MB in a data folder of its own, shown on a screen of that job as the
// navigator shows one: for bursts of typing into a field whose every edit saves the whole job.
class LargeProject : public QObject {
    Q_OBJECT
    // The job's name as held in memory.
    Q_PROPERTY(QString name READ name NOTIFY nameChanged)

  public:
    explicit LargeProject(QObject* parent = nullptr);
    ~LargeProject() override;

    QString name() const;
    // Sets the job's name and starts its save without waiting, as the job details do.
    Q_INVOKABLE void rename(const QString& name);
    // How many times the job's screen has refreshed.
    Q_INVOKABLE int refreshCount() const;
    // Waits for the store's writes, then reads the stored document: its name, and its size.
    Q_INVOKABLE QString storedName();
    Q_INVOKABLE int storedSize();

  signals:
    void nameChanged();

  private:
    QByteArray storedDocument();

    std::unique_ptr<Harness> harness_;
    Project* project_ = nullptr;
    ScreenController* screen_ = nullptr;
};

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
    // The date picker for 1 January 2000 to 1 January 2100 with the ISO date selected; its
    // answer as "date:" and the ISO date, or "none".
    Q_INVOKABLE void pickDate(const QString& selected);
    // Types the text into the window of `item` as a fast keyboard does: each character's key
    // press and release go straight to the window, and the event loop gets a turn after every
    // `keysPerTurn` characters (and after the last).
    Q_INVOKABLE void typeBurst(QQuickItem* item, const QString& text, int keysPerTurn);
    // A new large job on a screen of its own; the one made before goes.
    Q_INVOKABLE kestrova::testing::LargeProject* largeProject();

    // The summary and report screens: over the example job, or over a job of one area and no
    // structure (`example` false); shown, and kept until the tests end. And a view model of
    // the approval dialog.
    Q_INVOKABLE kestrova::SummaryScreen* summaryScreen(bool example);
    Q_INVOKABLE kestrova::ReportScreen* reportScreen(bool example);
    Q_INVOKABLE QObject* approvalModel(const QString& engineer);
    // The save dialogs of the job with no structure: held open, then answered (cancelled).
    Q_INVOKABLE void holdSaveDialogs();
    Q_INVOKABLE void releaseSaveDialogs();
    // Template builder and block editor: shown as the navigator shows them, over the example
    // job's templates (a stored template by id, or a new test for ""), kept until the tests end.
    Q_INVOKABLE kestrova::TemplateBuilder* templateBuilder(const QString& templateId);
    // The block editor for a new block of this kind (its index in BlockKind order).
    Q_INVOKABLE kestrova::BlockEditor* blockEditor(int kind);
    // The project and plan screens over the jobs of a data folder of their own: "example",
    // "locked" (the example, approved), "empty" (no areas), and under any other name a blank
    // job of its own. Kept until the tests end.
    Q_INVOKABLE kestrova::ProjectScreen* projectScreen(const QString& job);
    Q_INVOKABLE kestrova::PlanScreen* planScreen(const QString& job);
    Q_INVOKABLE kestrova::AddStructuresModel* addStructuresModel(int startNumber);
    // The structure screen: its controller over the example job's structure of that name,
    // refreshed, and a photo viewer's model for a photo of that structure; both kept until
    // the tests end.
    Q_INVOKABLE kestrova::StructureScreen* structureScreen(const QString& name);
    Q_INVOKABLE kestrova::PhotoViewerModel* photoViewerModel(const QString& caption, bool editable);
    // The record screen's controller over an entry of a built-in test on one of the example
    // job's structures (`entry` counts from 0); kept until the tests end.
    Q_INVOKABLE kestrova::RecordController* recordScreen(const QString& structure,
                                                         const QString& templateId, int entry);
    // A record form over a new record of a test holding one block of each kind (`copies`
    // times over, the copies' block ids ending in their number): its answers as JSON text
    // ("" when none), set from JSON text, and a photo added to its photo block.
    Q_INVOKABLE kestrova::RecordForm* scratchForm(int copies);
    Q_INVOKABLE QString scratchAnswer(const QString& blockId) const;
    Q_INVOKABLE void setScratchAnswer(const QString& blockId, const QString& json);
    Q_INVOKABLE void addScratchPhoto();

    // The item as a screen reader or UI automation sees it (they connect first): its role,
    // whether it reads as checked, the names of its actions, and one of them ("Press",
    // "Toggle") done as they do it; false when the item does not offer that action.
    Q_INVOKABLE int accessibleRole(QQuickItem* item) const;
    Q_INVOKABLE bool accessibleChecked(QQuickItem* item) const;
    Q_INVOKABLE QStringList accessibleActions(QQuickItem* item) const;
    Q_INVOKABLE bool act(QQuickItem* item, const QString& action) const;

  signals:
    void answered();

  private:
    void answer(const QString& text);

    std::unique_ptr<Harness> example_;
    std::unique_ptr<Harness> empty_;
    // For the summary and report screens: one job of one area and no structure.
    std::unique_ptr<Harness> areasOnly_;
    Project& screenJob(bool example);
    WindowDialogs dialogs_;
    WindowFileDialogs files_;
    QString lastAnswer_;
    std::unique_ptr<LargeProject> largeProject_;

    Project& job(const QString& name);
    std::unique_ptr<Harness> jobs_;
    QHash<QString, Project*> jobsByName_;

    struct Scratch;
    std::unique_ptr<Scratch> scratch_;
};

}  // namespace kestrova::testing
