#pragma once

#include <QtQml/qqmlregistration.h>
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariantList>
#include <vector>

#include "app_state/app_state.h"
#include "main/job_screen.h"
#include "screens/project_screen/project_rows.h"
#include "widgets/row_model.h"

namespace kestrova {

// The hub of one job: its details, its areas and structures, the test plan, the progress and
// the way to finish. Every edit changes the project in place and saves it; an approved job
// shows everything and changes nothing (`editable`).
//
// The job details are fields that take their text once and are saved on every key; what
// follows them is one list of rows (ProjectRow) worked out once per change. A change that is
// only a key in the job details refreshes the title and the details alone.
//
// Under the title it says which inspection the job follows, and a conflict copy names the job
// it copies and offers to compare and merge them. The menu starts the next inspection of the
// job: a new job linked to this one, which takes this screen's place.
class ProjectScreen : public kestrova::JobScreen {
    Q_OBJECT
    QML_NAMED_ELEMENT(ProjectScreenController)
    QML_UNCREATABLE("made by screens::project")
    Q_PROPERTY(QString title READ title NOTIFY titleChanged)
    Q_PROPERTY(bool jobOpen READ jobOpen NOTIFY jobOpenChanged)
    Q_PROPERTY(QString jobButtonText READ jobButtonText NOTIFY jobOpenChanged)
    Q_PROPERTY(QString jobSubtitle READ jobSubtitle NOTIFY jobSummaryChanged)
    Q_PROPERTY(QString visitDateText READ visitDateText NOTIFY jobSummaryChanged)
    // "Follows the inspection of Mar 14, 2026", or that it follows one not here; empty for a
    // first visit.
    Q_PROPERTY(QString followsText READ followsText NOTIFY linksChanged)
    // The banner of a conflict copy whose job is here; empty for any other job.
    Q_PROPERTY(QString copyBannerText READ copyBannerText NOTIFY linksChanged)
    // The job detail fields in order: maps of label, lines and date (the one field that is a
    // date, not a text).
    Q_PROPERTY(QVariantList jobFields READ jobFieldMaps CONSTANT)
    Q_PROPERTY(kestrova::RowModel* rows READ rows CONSTANT)
    // Moves on with every change of the job: the flag tags on screen are asked for again.
    Q_PROPERTY(int flagsRevision READ flagsRevision NOTIFY flagsRevisionChanged)
    // What adding a site plan is doing while the user waits ("Reading plan.pdf…"); empty
    // otherwise. While it is not empty no other plan can be added.
    Q_PROPERTY(QString sitePlanWork READ sitePlanWork NOTIFY sitePlanWorkChanged)

  public:
    ProjectScreen(AppScope& scope, Project& project, QObject* parent = nullptr);

    QString page() const override {
        return QStringLiteral("screens/project_screen/ProjectScreen.qml");
    }
    QString title() const { return title_; }
    bool jobOpen() const { return jobOpen_; }
    QString jobButtonText() const;
    QString jobSubtitle() const { return jobOpen_ ? QString() : jobSummary_; }
    QString visitDateText() const { return visitDate_; }
    QString followsText() const { return follows_; }
    QString copyBannerText() const { return copyBanner_; }
    QVariantList jobFieldMaps() const;
    KeyedRows<ProjectRow>* rows() { return &rows_; }
    int flagsRevision() const { return flagsRevision_; }
    // A structure row's flag tag ("3 flags", or empty), counted when a row on screen first asks
    // for it: counting reads every answer of the structure's records, which a big job's list
    // should not do for the rows out of view.
    Q_INVOKABLE QString structureFlagText(const QString& structureId) const;
    QString sitePlanWork() const { return sitePlanWork_; }

    // The job details' header button: shows or hides the fields.
    Q_INVOKABLE void toggleJob();
    // The text of a job detail field, as the field starts.
    Q_INVOKABLE QString fieldText(int index) const;
    // A key in a job detail field: the whole new text, stored as typed and saved.
    Q_INVOKABLE void setField(int index, const QString& text);
    // A tap on the inspection date: the date picker.
    Q_INVOKABLE void pickVisitDate();

    Q_INVOKABLE void addArea();
    Q_INVOKABLE void renameArea(const QString& areaId);
    Q_INVOKABLE void deleteArea(const QString& areaId);
    Q_INVOKABLE void addStructures(const QString& areaId);
    Q_INVOKABLE void openStructure(const QString& structureId);
    Q_INVOKABLE void openPlan();

    // Site plans: a picture or a PDF drawing from the file picker, files dropped on the
    // section, or the clipboard's files or picture. Each file is read and drawn off the
    // window's thread; a PDF of several pages asks which page, and every plan asks for its
    // name before it is stored. A file that cannot be a plan is named in the message.
    Q_INVOKABLE void pickSitePlan();
    Q_INVOKABLE void dropSitePlans(const QList<QUrl>& urls);
    Q_INVOKABLE void pasteSitePlan();
    void addSitePlanFiles(const QStringList& paths);
    Q_INVOKABLE void openSitePlan(const QString& planId);
    Q_INVOKABLE void renameSitePlan(const QString& planId);
    Q_INVOKABLE void removeSitePlan(const QString& planId);
    Q_INVOKABLE void openSummary();
    Q_INVOKABLE void deleteProject();
    // Starts the next inspection of this job, waits for it to be saved and shows it in place
    // of this screen.
    Q_INVOKABLE void startNextInspection();
    // A conflict copy's banner: the screen that compares the copy with its job.
    Q_INVOKABLE void compareAndMerge();

  signals:
    void titleChanged();
    void jobOpenChanged();
    void jobSummaryChanged();
    void linksChanged();
    void sitePlanWorkChanged();
    void flagsRevisionChanged();

  protected:
    bool concerns(const StateChange& change) const override;
    void refreshDetails() override;
    void refreshJob() override;

  private:
    Action pickVisitDateFlow();
    Action addAreaFlow();
    Action renameAreaFlow(QString areaId);
    Action deleteAreaFlow(QString areaId);
    Action addStructuresFlow(QString areaId);
    Action deleteProjectFlow();
    Action startNextInspectionFlow();

    // Where the files of a site plan come from.
    enum class PlanIntake { picker, files, clipboard };
    void addSitePlans(PlanIntake from, QStringList paths = {});
    Action addSitePlansFlow(PlanIntake from, QStringList paths);
    Action renameSitePlanFlow(QString planId);
    Action removeSitePlanFlow(QString planId);
    void setSitePlanWork(const QString& text);

    Area* areaById(const QString& id) const;
    Structure* structureById(const QString& id) const;

    QString title_;
    bool jobOpen_;
    QString jobSummary_;
    QString visitDate_;
    QString follows_;
    QString copyBanner_;
    KeyedRows<ProjectRow> rows_;
    int flagsRevision_ = 0;
    // The flag tags counted since the job last changed, by structure id.
    mutable QHash<QString, QString> flagTexts_;
    QString sitePlanWork_;
    bool addingSitePlans_ = false;
};

}  // namespace kestrova
