#pragma once

#include <QByteArray>
#include <QFuture>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

#include "app_state/document_copies.h"
#include "app_state/photo_cache.h"
#include "models/project.h"
#include "models/project_text.h"
#include "models/test_template.h"
#include "store/store.h"

namespace kestrova {

// What a notification of the state is about: one project's content, the list of projects (one
// added or removed), or the test templates.
struct StateChange {
    enum class Kind { project, projectList, templates };
    Kind kind = Kind::project;
    // The project that changed, was added or was removed; empty for the templates.
    QString projectId;
    // Only the job's own detail fields changed (its name, number, client, dates): a screen
    // that shows more of the job need not rebuild the rest.
    bool detailsOnly = false;

    bool operator==(const StateChange&) const = default;
};

// An edit asked of an approved job, which is locked until its next report version is started.
class JobLockedError : public std::runtime_error {
  public:
    JobLockedError();
};

class AppState;
class FolderWatcher;

// How the state uses its data folder.
enum class FolderUse {
    // The program: mends the folder at start-up (see load) and follows the changes that
    // another hand (a file-syncing tool) makes while it runs.
    follow,
    // A command that writes: mends the folder at start-up.
    write,
    // A command that only reads: shows the copies apart the same way, writes nothing.
    read,
};

// A screen's claim on a project (AppState::holdProject): while it lives, the project's content
// is not replaced by a version that another hand wrote. Move-only; released when destroyed.
class ProjectHold {
  public:
    ProjectHold() = default;
    ProjectHold(ProjectHold&& other) noexcept;
    ProjectHold& operator=(ProjectHold&& other) noexcept;
    ProjectHold(const ProjectHold&) = delete;
    ProjectHold& operator=(const ProjectHold&) = delete;
    ~ProjectHold() { release(); }

    void release();
    const QString& projectId() const { return id_; }

  private:
    friend class AppState;
    ProjectHold(AppState* state, QString id) : state_(state), id_(std::move(id)) {}
    QPointer<AppState> state_;
    QString id_;
};

// The one owner of every job, every version of every test template and the photo cache.
// Lives on the UI thread; screens read records in place, change fields in place and call the
// operations below for structural changes and saves. `changed` tells listeners what to rebuild.
//
// Asynchronous operations return futures whose continuations run on this object's thread:
// wait for them with the event loop running (see await in futures.h).
class AppState : public QObject {
    Q_OBJECT

  public:
    // Reads the "templates" document, adds the built-ins whose id it did not hold, reads every
    // project document and sorts the projects, latest update first. Unreadable documents are
    // logged and skipped; failing to list the documents raises StoreError.
    //
    // A project document whose name is not "project_" + its own id is a copy (see
    // document_copies.h). When no document has that name the copy is loaded as its project;
    // otherwise as a project of its own: a fresh id, " (conflict copy)" after its name, the
    // same content. Unless `use` is read, the copy is then written under its new name and its
    // file removed once that is on disk, and the debug log names it. With `follow`, the state
    // watches the data folder (see checkDataFolder).
    static std::unique_ptr<AppState> load(std::shared_ptr<Store> store,
                                          const std::vector<TestTemplate>& builtIns,
                                          FolderUse use = FolderUse::follow);
    ~AppState() override;

    Store& store() const { return *store_; }
    // False for a command that only reads: it saves nothing.
    bool writesFolder() const { return use_ != FolderUse::read; }
    OwnedList<Project>& projects() { return projects_; }
    const OwnedList<Project>& projects() const { return projects_; }
    // The project with this id, or null.
    Project* projectById(const QString& id) const;
    // Every template version held, in the order held.
    const std::vector<std::unique_ptr<const TestTemplate>>& allTemplates() const {
        return allTemplates_;
    }

    QFuture<void> addProject(std::unique_ptr<Project> project);
    QFuture<void> saveProject(Project& project);
    // Saves the job after a change to this one of its structures (its tests, answers, photos)
    // or to the job's own fields, and to nothing else: the text of the other structures is
    // kept from the job's last save, so that saving as the user types costs the same in a job
    // of any size. After any other change, saveProject.
    QFuture<void> saveStructure(Project& project, const Structure& structure);
    // Deleting a project, a record or a photo deletes the photo files no other project shows.
    // A project's approved reports ("report_" + id + "_v" + version) go with it.
    QFuture<void> deleteProject(Project& project);
    Structure& addStructure(Project& project, Area& area, const QString& name, const QString& type);
    TestRecord& newRecord(Project& project, Structure& structure, const TestTemplate& tmpl);
    static void setPlanned(Structure& structure, const QString& templateId, bool planned);
    QFuture<void> deleteRecord(Project& project, Structure& structure, TestRecord& record);
    QFuture<Photo*> addPhoto(Project& project, Structure& structure, const QByteArray& bytes,
                             const std::optional<QString>& blockId = std::nullopt,
                             const std::optional<QString>& recordId = std::nullopt);
    QFuture<void> deletePhoto(Project& project, Structure& structure, Photo& photo,
                              bool save = true);

    // Edits of a job's structure and plan: each changes the job and saves it.
    //
    // A change made in place to the job's detail fields: saved, and announced as such.
    QFuture<void> saveJobDetails(Project& project);
    QFuture<void> addArea(Project& project, const QString& name);
    QFuture<void> renameArea(Project& project, Area& area, const QString& name);
    // The area's photo files go first, one after another; the area once they are gone.
    QFuture<void> deleteArea(Project& project, Area& area);
    // Takes the structure out of the job once its photos are deleted. The structure is handed
    // back, for whoever still holds references into it.
    QFuture<std::shared_ptr<Structure>> deleteStructure(Project& project, Structure& structure);
    // Plans the test on every structure (an entry already there stays as it is), or takes it
    // off every structure that has no records of it; the job's default plan follows.
    QFuture<void> planForAll(Project& project, const QString& templateId, bool planned);
    // Plans the test on one structure, or takes it off unless the structure has records of it.
    QFuture<void> planOn(Project& project, Structure& structure, const QString& templateId,
                         bool planned);
    // What becomes of a test on a structure: to do, skipped, or not done with a reason. The
    // test is planned first when it is not.
    QFuture<void> decide(Project& project, Structure& structure, const QString& templateId,
                         PlanDecision decision, const QString& reason = {});
    // Unlocks an approved job as the draft of its next report version; the version before
    // stays approved in its stored report.
    QFuture<void> startNextReportVersion(Project& project);

    // Site plans. Each refuses an approved job (JobLockedError) and changes nothing then.
    //
    // Stores the picture (JPEG or PNG bytes) as a file of its own, then adds the plan and saves
    // the job; when either write fails, neither the plan nor its file is left.
    QFuture<SitePlan*> addSitePlan(Project& project, const QString& name,
                                   const QByteArray& pictureBytes);
    QFuture<void> renameSitePlan(Project& project, SitePlan& plan, const QString& name);
    // Saves the job without the plan, then deletes its picture unless another job shows it.
    QFuture<void> removeSitePlan(Project& project, SitePlan& plan);
    // Puts the structure's pin on the plan, or moves it there; x and y are kept within 0-1.
    QFuture<void> placePin(Project& project, SitePlan& plan, const QString& structureId, double x,
                           double y);
    QFuture<void> removePin(Project& project, SitePlan& plan, const QString& structureId);

    // The photo's bytes: none without a file id, empty when the file is missing.
    QFuture<std::optional<QByteArray>> photoBytes(const Photo& photo);
    // Stores bytes under a file id and in the cache (zip import).
    QFuture<void> putPhotoFile(const QString& fileId, const QByteArray& bytes);

    // For each template id, its highest version (the first held of equal versions).
    QHash<QString, const TestTemplate*> templates() const;
    // The templates offered when tests are picked: built-in ids first in their order, then
    // the rest by name.
    std::vector<const TestTemplate*> templateList() const;
    const TestTemplate* templateFor(const TestRecord& record) const;
    // Stores the template as the next version of its id (or as it is, for an id not held):
    // the templates document is written with it, and only once that is on disk is the version
    // held and listeners told. A failed save changes nothing held, so that trying again stores
    // the same version once.
    QFuture<const TestTemplate*> saveTemplate(const TestTemplate& tmpl);
    QFuture<void> mergeTemplates(const std::vector<TestTemplate>& incoming);
    void sortProjects();

    const QStringList& builtInIds() const { return builtInIds_; }
    PhotoCache& photoCache() { return photoCache_; }

    // Runs the save without anyone waiting; a failure goes to the debug log.
    static void unawaited(QFuture<void> future);

    // A screen holds the project it shows for as long as it is open, since it keeps references
    // into it. Holds are counted per id. While a project is held, a version of its
    // document written by another hand is not loaded (its next save keeps that version as a
    // conflict copy), and a project whose document was removed elsewhere stays in the list;
    // when the last hold goes, either takes effect.
    [[nodiscard]] ProjectHold holdProject(const QString& id);
    bool isHeld(const QString& id) const { return holds_.contains(id); }

    // The jobs being approved, by id (approveReport marks a job while its approval runs): a
    // second approval of a job does not start while one is under way, and screens can ask.
    // Starting and ending notify as a change of the job. `stop` ends that approval; the state
    // calls it for every approval still under way when it goes, and the approval has let go
    // of the state when it returns.
    bool approving(const QString& projectId) const { return approvals_.contains(projectId); }
    // False, and nothing changes, when the job is being approved already.
    bool startApproving(const QString& projectId, std::function<void()> stop);
    void endApproving(const QString& projectId);
    // Asks the approval of the job under way, if there is one, to stop.
    void stopApproving(const QString& projectId);

    // Looks at the data folder for what another hand changed (with `follow` the state does so
    // on its own, on file-system events and every few seconds) and takes it in: a new project
    // document adds its job, a changed one reloads its job in place (the same Project object)
    // unless held, a removed one takes its job out unless held, a copy is kept apart as at
    // load, and a photo file found missing before is looked for again. Completes when done;
    // does nothing with `read`.
    QFuture<void> checkDataFolder();

  signals:
    void changed(const kestrova::StateChange& change);

  private:
    friend class ProjectHold;

    AppState(std::shared_ptr<Store> store, QStringList builtInIds, FolderUse use);
    void notifyListeners(StateChange change);
    // Stamps the project's update time, tells listeners and writes its document.
    QFuture<void> writeProject(Project& project, StateChange change);
    // The same when only the job's own fields and the `changed` structure (if any) changed:
    // the text of the rest is kept from the last write.
    QFuture<void> writeKeepingText(Project& project, StateChange change, const Structure* changed);
    ProjectText& textOf(const Project& project);
    QFuture<void> writeTemplates();
    // Runs a write of the templates document once the writes asked before it have settled, so
    // that each is made from the versions held after the one before.
    QFuture<void> inTemplatesTurn(std::function<QFuture<void>()> write);
    // Whether a photo or a site plan of a held project shows the file: a conflict copy shares
    // its job's files, so deleting one's photo must not take the other's file.
    bool photoFileInUse(const QString& fileId) const;
    // Deletes each of the structure's photos (their files, unless shown elsewhere) in turn,
    // without saving.
    std::vector<std::function<QFuture<void>()>> photoDeletions(Project& project,
                                                               Structure& structure);
    // Takes back a plan just added when its job could not be saved; fails with that error.
    QFuture<SitePlan*> dropAddedPlan(Project& project, const QString& planId, const QString& fileId,
                                     std::exception_ptr error);
    void readProjects();
    void readTemplateCopies();
    struct TemplateMerge {
        // Every version of the document is held now: it could be read whole and none clashes
        // with a version held (same id and version, another content).
        bool whole = true;
        bool added = false;
        std::size_t versionsRead = 0;
    };
    // Adds the versions of a templates document that are not held.
    TemplateMerge mergeTemplateVersions(const QString& docName, const QByteArray& bytes);
    void takeInTemplates(const DocChange& change);
    QFuture<void> keepApart(const QString& copyName, const Project* kept);
    void release(const QString& id);
    void takeIn(const FolderChanges& changes);
    void takeInDocument(const DocChange& change);
    void takeInRemoval(const DocChange& change);
    void keepCopyApart(ReadProject copy);

    std::shared_ptr<Store> store_;
    // The text of the jobs last written, by id, kept for saveStructure; a job's is forgotten
    // when listeners are told of any other change to it.
    QHash<QString, ProjectText> texts_;
    // The job whose change saveStructure is telling listeners of.
    QString keepingTextOf_;
    QStringList builtInIds_;
    OwnedList<Project> projects_;
    std::vector<std::unique_ptr<const TestTemplate>> allTemplates_;
    // Settles when the last write of the templates document asked for has; never fails.
    QFuture<void> templatesTurn_;
    PhotoCache photoCache_;
    FolderUse use_;
    FolderWatcher* watcher_ = nullptr;
    QHash<QString, int> holds_;
    QHash<QString, std::function<void()>> approvals_;
    // The last change of a held project's document, taken in when the project is let go.
    std::map<QString, DocChange> waiting_;
};

}  // namespace kestrova
