#pragma once

#include <QByteArray>
#include <QFuture>
#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

#include "app_state/photo_cache.h"
#include "models/project.h"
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

    bool operator==(const StateChange&) const = default;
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
    static std::unique_ptr<AppState> load(std::shared_ptr<Store> store,
                                          const std::vector<TestTemplate>& builtIns);

    Store& store() const { return *store_; }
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
    QFuture<const TestTemplate*> saveTemplate(const TestTemplate& tmpl);
    QFuture<void> mergeTemplates(const std::vector<TestTemplate>& incoming);
    void sortProjects();

    const QStringList& builtInIds() const { return builtInIds_; }
    PhotoCache& photoCache() { return photoCache_; }

    // Runs the save without anyone waiting; a failure goes to the debug log.
    static void unawaited(QFuture<void> future);

  signals:
    void changed(const kestrova::StateChange& change);

  private:
    AppState(std::shared_ptr<Store> store, QStringList builtInIds);
    void notifyListeners(StateChange change) { emit changed(change); }
    QFuture<void> writeTemplates();

    std::shared_ptr<Store> store_;
    QStringList builtInIds_;
    OwnedList<Project> projects_;
    std::vector<std::unique_ptr<const TestTemplate>> allTemplates_;
    PhotoCache photoCache_;
};

}  // namespace kestrova
