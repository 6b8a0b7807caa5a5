#pragma once

#include <QtQml/qqmlregistration.h>
#include <QPointer>
#include <QString>
#include <QStringList>

#include "app_state/app_state.h"
#include "main/job_screen.h"
#include "screens/report_screen/report_facts.h"
#include "screens/report_screen/report_preview.h"
#include "widgets/plan_bar.h"
#include "widgets/row_model.h"

namespace kestrova {

// The review of a job's report, its sign-off and its versions: the review column (the job's
// progress, each structure, the open tests, approving or starting the next version) beside or
// under a tab with the preview of the PDF, which can be printed or shared (saved as a copy, or
// sent by e-mail).
//
// While the job is being approved the screen cannot be left: its back action holds until the
// approval is done or stopped. An approval this screen started stops when the screen goes.
class ReportScreen : public kestrova::JobScreen {
    Q_OBJECT
    QML_NAMED_ELEMENT(ReportController)
    QML_UNCREATABLE("made by screens::report")
    Q_PROPERTY(QString title READ title NOTIFY factsChanged)
    Q_PROPERTY(bool approved READ approved NOTIFY factsChanged)
    Q_PROPERTY(kestrova::PlanCountsValue counts READ counts NOTIFY factsChanged)
    Q_PROPERTY(kestrova::RowModel* structures READ structures CONSTANT)
    Q_PROPERTY(QString openTestsText READ openTestsText NOTIFY factsChanged)
    Q_PROPERTY(bool hasStructures READ hasStructures NOTIFY factsChanged)
    Q_PROPERTY(QString approveSubtitle READ approveSubtitle NOTIFY factsChanged)
    Q_PROPERTY(QString nextVersionText READ nextVersionText NOTIFY factsChanged)
    Q_PROPERTY(QString fileName READ fileName NOTIFY factsChanged)
    Q_PROPERTY(QString lockedFileId READ lockedFileId NOTIFY factsChanged)
    // While the job is being approved (by this screen or another).
    Q_PROPERTY(bool approving READ approving NOTIFY approvingChanged)
    // Whether the system has a printer to print on.
    Q_PROPERTY(bool canPrint READ canPrint CONSTANT)
    // The preview's share menu: "Save a copy…", then "Send by e-mail" where the system has a
    // mail program.
    Q_PROPERTY(QStringList shareEntries READ shareEntries CONSTANT)
    Q_PROPERTY(kestrova::ReportPreview* preview READ preview CONSTANT)

  public:
    ReportScreen(AppScope& scope, Project& project, QObject* parent = nullptr);
    ~ReportScreen() override;

    QString page() const override {
        return QStringLiteral("screens/report_screen/ReportScreen.qml");
    }

    QString title() const { return facts_.title; }
    bool approved() const { return facts_.approved; }
    PlanCountsValue counts() const { return PlanCountsValue(facts_.counts); }
    KeyedRows<ReviewRow>* structures() { return &rows_; }
    QString openTestsText() const { return facts_.openTests; }
    bool hasStructures() const { return facts_.hasStructures; }
    QString approveSubtitle() const { return facts_.approveSubtitle; }
    QString nextVersionText() const { return facts_.nextVersion; }
    QString fileName() const { return facts_.fileName; }
    QString lockedFileId() const { return facts_.lockedFileId; }
    bool approving() const;
    bool canPrint() const;
    QStringList shareEntries() const;
    ReportPreview* preview() { return &preview_; }

    // Review and preview side by side in a window this wide, or as two tabs.
    Q_INVOKABLE bool sideBySide(qreal windowWidth) const;
    // The approval dialog, then the approval of this version (all or nothing).
    Q_INVOKABLE void approve();
    // Stops the approval under way: the job stays a draft.
    Q_INVOKABLE void stopApproving();
    // Asks, then starts the next version as a draft.
    Q_INVOKABLE void newVersion();
    // The print dialog, then the document shown goes to the printer chosen.
    Q_INVOKABLE void print();
    // The entry of the share menu at this index.
    Q_INVOKABLE void share(int entry);
    // The save dialog offering fileName, then the document shown is written there.
    Q_INVOKABLE void saveCopy();
    // A new e-mail in the system's mail program with the document shown attached as fileName.
    Q_INVOKABLE void sendByEmail();

    // Refused while the job is being approved.
    QFuture<bool> canLeave() override;

    static constexpr const char* kApprovalDialog = "screens/report_screen/ApprovalDialog.qml";
    static constexpr const char* kPrintDialog = "screens/report_screen/PrintDialog.qml";

  signals:
    void factsChanged();
    void approvingChanged();

  protected:
    void refreshJob() override;

  private:
    Action approveFlow();
    Action newVersionFlow();
    Action printFlow();
    Action saveCopyFlow();
    Action sendByEmailFlow();

    QPointer<AppState> stateGuard_;
    ReportFacts facts_;
    KeyedRows<ReviewRow> rows_;
    // The approving state last told to the page.
    bool approvingShown_ = false;
    // Whether this screen started the approval under way.
    bool startedApproval_ = false;
    ReportPreview preview_;
};

}  // namespace kestrova
