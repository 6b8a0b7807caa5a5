#pragma once

#include <QtQml/qqmlregistration.h>
#include <QDir>
#include <QString>
#include <memory>

#include "app_state/app_state.h"
#include "main/job_screen.h"
#include "screens/summary_screen/summary_facts.h"
#include "screens/summary_screen/zip_export.h"
#include "widgets/plan_bar.h"
#include "widgets/row_model.h"

namespace kestrova {

// The end of a job: what it recorded, what went past a limit, for a job that follows an
// earlier visit what changed since, which planned tests are not done, and the two ways to make
// the report (the zip, and the report made here).
class SummaryScreen : public kestrova::JobScreen {
    Q_OBJECT
    QML_NAMED_ELEMENT(SummaryController)
    QML_UNCREATABLE("made by screens::summary")
    Q_PROPERTY(int areaCount READ areaCount NOTIFY factsChanged)
    Q_PROPERTY(int structureCount READ structureCount NOTIFY factsChanged)
    Q_PROPERTY(QString testsDone READ testsDone NOTIFY factsChanged)
    Q_PROPERTY(int flagCount READ flagCount NOTIFY factsChanged)
    Q_PROPERTY(int photoCount READ photoCount NOTIFY factsChanged)
    Q_PROPERTY(kestrova::PlanCountsValue counts READ counts NOTIFY factsChanged)
    Q_PROPERTY(QString flagsSubtitle READ flagsSubtitle NOTIFY factsChanged)
    Q_PROPERTY(QString notDoneSubtitle READ notDoneSubtitle NOTIFY factsChanged)
    Q_PROPERTY(kestrova::RowModel* flagged READ flagged CONSTANT)
    Q_PROPERTY(kestrova::RowModel* openTests READ openTests CONSTANT)
    // The changes since the visit before: shown only for a job that follows one.
    Q_PROPERTY(bool changesShown READ changesShown NOTIFY factsChanged)
    Q_PROPERTY(QString changesTitle READ changesTitle NOTIFY factsChanged)
    Q_PROPERTY(QString changesNote READ changesNote NOTIFY factsChanged)
    Q_PROPERTY(kestrova::RowModel* changes READ changes CONSTANT)
    // True from "Export zip" until the export has ended, however it ended.
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
    // True while the zip is being made (it can be stopped then); false at the save dialog.
    Q_PROPERTY(bool making READ making NOTIFY progressChanged)
    Q_PROPERTY(double exportFraction READ exportFraction NOTIFY progressChanged)
    Q_PROPERTY(QString exportText READ exportText NOTIFY progressChanged)
    // The photo being written, as its path inside the job's folder of the zip.
    Q_PROPERTY(QString exportPhoto READ exportPhoto NOTIFY progressChanged)

  public:
    // The zip is made in `temporaryFolder` before it is moved where the user saves it.
    SummaryScreen(AppScope& scope, Project& project, QString temporaryFolder = QDir::tempPath(),
                  QObject* parent = nullptr);
    ~SummaryScreen() override;

    QString page() const override {
        return QStringLiteral("screens/summary_screen/SummaryScreen.qml");
    }

    int areaCount() const { return facts_.areas; }
    int structureCount() const { return facts_.structures; }
    QString testsDone() const;
    int flagCount() const { return static_cast<int>(facts_.flagged.size()); }
    int photoCount() const { return facts_.photos; }
    PlanCountsValue counts() const { return PlanCountsValue(facts_.counts); }
    QString flagsSubtitle() const;
    QString notDoneSubtitle() const;
    KeyedRows<FlaggedItem>* flagged() { return &flagged_; }
    KeyedRows<OpenTest>* openTests() { return &openTests_; }
    bool changesShown() const { return facts_.changes.earlier != EarlierVisit::none; }
    QString changesTitle() const { return facts_.changes.title; }
    QString changesNote() const { return facts_.changes.note; }
    KeyedRows<ChangeRow>* changes() { return &changes_; }
    bool busy() const { return busy_; }
    bool making() const;
    double exportFraction() const;
    QString exportText() const;
    QString exportPhoto() const;

    // Opens the structure screen of a flagged item's, a change's or an open test's structure.
    Q_INVOKABLE void openStructure(const QString& key);
    // Makes the zip, offers to save it, and says when it is saved; one at a time.
    Q_INVOKABLE void exportZip();
    // Stops the zip being made; nothing is saved and nothing stays behind.
    Q_INVOKABLE void stopExport();
    Q_INVOKABLE void reviewReport();
    Q_INVOKABLE void copySummary();

  signals:
    void factsChanged();
    void busyChanged();
    void progressChanged();

  protected:
    bool concerns(const StateChange& change) const override;
    void refreshDetails() override;
    void refreshJob() override;

  private:
    Action exportFlow();
    void setBusy(bool busy);
    void endExport();

    QString temporaryFolder_;
    SummaryFacts facts_;
    KeyedRows<FlaggedItem> flagged_;
    KeyedRows<OpenTest> openTests_;
    KeyedRows<ChangeRow> changes_;
    // The job of the visit before changed, came or went: the changes are worked out again.
    mutable bool earlierChanged_ = false;
    bool busy_ = false;
    std::unique_ptr<ZipExport> export_;
};

}  // namespace kestrova
