/*
 * Holds every job and every template version in memory, fills them from the store at load, and
 * writes changes back through the store's futures. Loading reads the templates document, adds the
 * missing built-ins, takes in copies of the templates document, parses the project documents on a
 * private thread pool, places the conflict copies and sorts the jobs. Saves stamp the job, tell
 * listeners, then rebuild or patch the job's cached ProjectText before writing its pieces. Writes
 * of the templates document are chained through templatesTurn_ so each starts after the one
 * before. Deletions collect deferred steps for inSequence, and a photo file goes only when no
 * remaining job shows it.
 */
#include "app_state/app_state.h"

#include <QCoreApplication>
#include <QPromise>
#include <QSet>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentMap>
#include <algorithm>

#include "app_state/debug_log.h"
#include "app_state/folder_watcher.h"
#include "app_state/templates_document.h"
#include "models/futures.h"
#include "models/ids.h"
#include "models/photo_evidence.h"

namespace kestrova {
namespace {

QString docName(const Project& project) {
    return projectDocName(project.id);
}

QString errorText(const std::exception& e) {
    return QString::fromUtf8(e.what());
}

// Whether a photo file is an approved report of the project: "report_" + its id + "_v" + a
// version. The version is digits only, so that the reports of a project whose id begins with
// this one's (such as "<id>_v2") are not taken for its own.
bool isReportOf(const QString& fileId, const QString& projectId) {
    // Example: for project "ab" the prefix is "report_ab_v". "report_ab_v3" matches.
    // "report_ab_v2_v1" belongs to a project "ab_v2", and its non-digit "_v1" refuses it here.
    const QString prefix = QStringLiteral("report_") + projectId + QStringLiteral("_v");
    // A name that ends right at "_v" has no version and is refused.
    if (!fileId.startsWith(prefix) || fileId.size() == prefix.size()) return false;
    for (qsizetype i = prefix.size(); i < fileId.size(); ++i)
        if (fileId[i] < u'0' || fileId[i] > u'9') return false;
    return true;
}

}  // namespace

// templatesTurn_ starts from readyFuture(), so the first templates write finds nothing under way
// and runs at once.
AppState::AppState(std::shared_ptr<Store> store, QStringList builtInIds, FolderUse use)
    : store_(std::move(store)),
      builtInIds_(std::move(builtInIds)),
      templatesTurn_(readyFuture()),
      use_(use) {}

// The hash is emptied before any stop runs. A stop that calls endApproving then finds nothing to
// remove, so it neither changes the hash being walked nor notifies during destruction.
AppState::~AppState() {
    // An approval still under way builds its report from this state on another thread.
    const QHash<QString, std::function<void()>> approvals = std::exchange(approvals_, {});
    for (const std::function<void()>& stop : approvals) stop();
}

std::unique_ptr<AppState> AppState::load(std::shared_ptr<Store> store,
                                         const std::vector<TestTemplate>& builtIns, FolderUse use) {
    // The built-in ids, in their given order, are what templateList uses to put built-ins first.
    QStringList ids;
    for (const TestTemplate& t : builtIns) ids.append(t.id);
    // Plain new, because the constructor is private.
    std::unique_ptr<AppState> state(new AppState(std::move(store), ids, use));

    // The user's templates; elements before a failing one stay loaded.
    QStringList mended;
    try {
        // An absent document yields no bytes and is not parsed. result() blocks, since load runs
        // before any event loop.
        if (const auto bytes = state->store_->readDoc(kTemplatesDoc).result())
            readTemplatesDocument(std::string_view(bytes->constData(), bytes->size()),
                                  state->allTemplates_, &mended);
    } catch (const std::exception& e) {
        debugLog::write("Could not read templates: " + errorText(e));
    }
    for (const QString& mend : mended)
        debugLog::write("Mended " + kTemplatesDoc + ".json: " + mend);

    // A built-in is added only when no loaded version has its id at all. A saved version of a
    // built-in id keeps the shipped one out.
    for (const TestTemplate& builtIn : builtIns) {
        const bool held = std::any_of(state->allTemplates_.begin(), state->allTemplates_.end(),
                                      [&](const auto& t) { return t->id == builtIn.id; });
        if (!held) state->allTemplates_.push_back(std::make_unique<const TestTemplate>(builtIn));
    }

    // Order matters: the template copies are compared against the loaded and built-in versions,
    // and projects are sorted only once all are read.
    state->readTemplateCopies();
    state->readProjects();
    state->sortProjects();
    // A process without an application (a fuzzing harness) has no event loop to watch with.
    if (use == FolderUse::follow && QCoreApplication::instance()) {
        AppState* self = state.get();
        self->watcher_ = new FolderWatcher(self->store_->location(), self);
        // Nobody awaits the look the watcher asks for, so its failure is only logged.
        connect(self->watcher_, &FolderWatcher::lookNeeded, self, [self] {
            self->checkDataFolder().onFailed([](const std::exception& e) {
                debugLog::write("Could not look at the data folder: " + errorText(e));
            });
        });
    }
    return state;
}

// Copies of the templates document (a syncing tool's, or one the store kept aside): their
// versions that are not held are added and, unless reading, written to the templates document
// before the copy's file is removed. A copy with a clashing version stays where it is.
void AppState::readTemplateCopies() {
    QStringList copies = store_->listDocs(kTemplatesDoc).result();
    // The listing can include the templates document itself, which is not a copy.
    copies.removeAll(kTemplatesDoc);
    // Sorted, so copies are merged in the same order on every run.
    copies.sort();
    for (const QString& name : copies) {
        const QString file = name + ".json";
        try {
            const auto bytes = store_->readDoc(name).result();
            if (!bytes) continue;
            const TemplateMerge merge = mergeTemplateVersions(name, *bytes);
            // With read, the copy's versions are still held in memory, but nothing is written or
            // removed.
            if (use_ == FolderUse::read) continue;
            // The merged versions reach disk before the copy's file can be deleted, so a crash
            // loses neither.
            if (merge.added) writeTemplates().waitForFinished();
            // An unreadable or clashing copy stays on disk, even though its new versions were just
            // written.
            if (!merge.whole) {
                debugLog::write("Left " + file +
                                " in place: its versions clash with the ones held");
                continue;
            }
            store_->deleteDoc(name).waitForFinished();
            debugLog::write("Took the templates of " + file + " in");
        } catch (const std::exception& e) {
            debugLog::write("Could not take the templates of " + file + " in: " + errorText(e));
        }
    }
}

AppState::TemplateMerge AppState::mergeTemplateVersions(const QString& docName,
                                                        const QByteArray& bytes) {
    TemplateVersions theirs;
    TemplateMerge merge;
    QStringList mended;
    try {
        // On a parse failure, the versions read before it stay in theirs and are still merged
        // below.
        readTemplatesDocument(std::string_view(bytes.constData(), bytes.size()), theirs, &mended);
    } catch (const std::exception& e) {
        debugLog::write("Could not read " + docName + ": " + errorText(e));
        merge.whole = false;
    }
    for (const QString& mend : mended) debugLog::write("Mended " + docName + ".json: " + mend);
    // Counts every version parsed, held ones included.
    merge.versionsRead = theirs.size();
    for (auto& version : theirs) {
        const auto held = std::find_if(
            allTemplates_.begin(), allTemplates_.end(),
            [&](const auto& t) { return t->id == version->id && t->version == version->version; });
        // An id and version pair not held is moved in. That leaves the element in theirs empty,
        // which is unused afterwards.
        if (held == allTemplates_.end()) {
            allTemplates_.push_back(std::move(version));
            merge.added = true;
        } else if (**held != *version) {
            merge.whole = false;
        }
    }
    return merge;
}

// Every project document, read by the store and parsed on the thread pool; a failing document
// is logged and left out. Documents under their own name come first, then the copies, in the
// order of their names so that every run (and every reading command) places them alike.
void AppState::readProjects() {
    const QStringList names = store_->listDocs("project_").result();
    Store& docs = *store_;
    // Runs on the reader threads and touches only the store. A missing or unreadable document
    // yields null, which is skipped below.
    std::function<std::shared_ptr<ReadProject>(const QString&)> readOne =
        [&docs](const QString& name) -> std::shared_ptr<ReadProject> {
        try {
            const auto bytes = docs.readDoc(name).result();
            if (!bytes) return nullptr;
            return std::make_shared<ReadProject>(readProjectDocument(name, *bytes));
        } catch (const std::exception& e) {
            debugLog::write("Could not read " + name + ": " + errorText(e));
            return nullptr;
        }
    };
    // Workers of their own, which end with the reading: each holds a parser sized to the
    // largest document it read, which the shared pool's threads would keep for good.
    std::vector<std::shared_ptr<ReadProject>> read;
    {
        // The pool is local to this block, so its destruction at the closing brace waits for and
        // ends its threads.
        QThreadPool readers;
        // blockingMapped keeps the results in the order of names.
        read = QtConcurrent::blockingMapped<std::vector<std::shared_ptr<ReadProject>>>(
            &readers, names, readOne);
    }

    // Seeded with every listed name, unreadable documents included, so a copy is never placed
    // under a name whose file exists.
    QSet<QString> taken(names.begin(), names.end());
    QHash<QString, const Project*> byId;
    std::vector<std::shared_ptr<ReadProject>> copies;
    for (const auto& doc : read) {
        if (!doc) continue;
        // Copies wait until every own-named project is in byId, so placeCopy sees all of them.
        if (doc->isCopy()) {
            copies.push_back(doc);
            continue;
        }
        const Project& p = projects_.append(std::make_unique<Project>(std::move(doc->project)));
        byId.insert(p.id, &p);
    }
    // Sorted by document name, so two runs place the same copy the same way.
    std::sort(copies.begin(), copies.end(),
              [](const auto& a, const auto& b) { return a->docName < b->docName; });
    for (const auto& copy : copies) {
        const CopyFate fate = placeCopy(
            *copy, [&](const QString& id) { return byId.value(id, nullptr); },
            [&](const QString& id) { return taken.contains(projectDocName(id)); });
        const Project* kept = nullptr;
        // alreadyKept means the content is held already, so only the copy's file is dealt with.
        if (fate != CopyFate::alreadyKept) {
            kept = &projects_.append(std::make_unique<Project>(std::move(copy->project)));
            // A placed copy claims its name and id, so later copies in this loop see it.
            taken.insert(docName(*kept));
            byId.insert(kept->id, kept);
        }
        // Waited for at load, so the folder is mended before the state is handed back.
        if (use_ != FolderUse::read) keepApart(copy->docName, kept).waitForFinished();
    }
}

// Writes the project a copy became under its own document, then removes the copy's file: a
// crash in between leaves both, never neither. Without a project (its content is held
// already) only the file goes. Never fails: what goes wrong is logged.
QFuture<void> AppState::keepApart(const QString& copyName, const Project* kept) {
    const QString file = copyName + ".json";
    // The continuations capture the shared store, which keeps it alive until the chain ends.
    std::shared_ptr<Store> store = store_;
    QFuture<void> written = readyFuture();
    QString done = "Removed the copy " + file + ": its content is held already";
    if (kept) {
        written =
            store->writeDoc(docName(*kept), QByteArray::fromStdString(projectDocumentText(*kept)));
        done = "Kept the copy " + file + " apart as " + docName(*kept) + ".json";
    }
    // The copy is deleted only once the write has succeeded. A failed write skips straight to
    // onFailed and the copy stays.
    return written.then([store, copyName] { return store->deleteDoc(copyName); })
        .unwrap()
        .then([done] { debugLog::write(done); })
        .onFailed([file](const std::exception& e) {
            debugLog::write("Could not keep the copy " + file + " apart: " + errorText(e));
        });
}

Project* AppState::projectById(const QString& id) const {
    for (const Project& p : projects_)
        if (p.id == id) return const_cast<Project*>(&p);
    return nullptr;
}

void AppState::sortProjects() {
    QHash<const Project*, std::int64_t> keys;
    // Each time is converted once per project, not once per comparison.
    for (const Project& p : projects_) keys.insert(&p, p.updatedAt.toEpochMicros());
    // Latest first. stableSort keeps equal times in load order: own documents, then copies by
    // name.
    projects_.stableSort(
        [&](const Project& a, const Project& b) { return keys.value(&a) > keys.value(&b); });
}

QFuture<void> AppState::addProject(std::unique_ptr<Project> project) {
    // Put at the front, which matches the latest-first order because the save below stamps it now.
    Project& added = projects_.insert(0, std::move(project));
    notifyListeners({StateChange::Kind::projectList, added.id});
    return saveProject(added);
}

QFuture<void> AppState::saveProject(Project& project) {
    return writeProject(project, {StateChange::Kind::project, project.id});
}

QFuture<void> AppState::writeProject(Project& project, StateChange change) {
    // Stamp, then notify, then rebuild. Notifying drops this job's cached text, because
    // keepingTextOf_ is not set here.
    project.updatedAt = DateTime::now();
    notifyListeners(std::move(change));
    ProjectText& text = textOf(project);
    text.rebuild(project);
    return store_->writeDocPieces(docName(project), text.pieces());
}

QFuture<void> AppState::writeKeepingText(Project& project, StateChange change,
                                         const Structure* changed) {
    project.updatedAt = DateTime::now();
    // Set only around the notification, so notifyListeners spares this job's cached text while
    // listeners run.
    keepingTextOf_ = project.id;
    notifyListeners(std::move(change));
    keepingTextOf_.clear();
    ProjectText& text = textOf(project);
    // Only the changed structure's part, or only the job's own fields, is re-rendered. Every other
    // part is kept from the cached text.
    if (changed)
        text.update(project, *changed);
    else
        text.updateOwnFields(project);
    return store_->writeDocPieces(docName(project), text.pieces());
}

ProjectText& AppState::textOf(const Project& project) {
    // Kept for the saves made as the user types: only while few jobs are edited.
    constexpr qsizetype kTextsKept = 4;
    // Cleared whole, not one entry at a time. With texts of four jobs held, a fifth job clears all
    // four before its own entry is made.
    if (!texts_.contains(project.id) && texts_.size() >= kTextsKept) texts_.clear();
    return texts_[project.id];
}

QFuture<void> AppState::saveStructure(Project& project, const Structure& structure) {
    return writeKeepingText(project, {StateChange::Kind::project, project.id}, &structure);
}

void AppState::notifyListeners(StateChange change) {
    // Template notices carry an empty id and never drop a job's text.
    if (change.kind != StateChange::Kind::templates && change.projectId != keepingTextOf_)
        texts_.remove(change.projectId);
    emit changed(change);
}

QFuture<void> AppState::deleteProject(Project& project) {
    // Taken out of projects_ first, so photoFileInUse below sees only other jobs. When projects_
    // does not own it, a copy is worked from instead.
    std::shared_ptr<Project> removed(projects_.take(&project).release());
    if (!removed) removed = std::make_shared<Project>(project);
    std::vector<std::function<QFuture<void>()>> steps;
    for (Structure* structure : removed->structures()) {
        for (const Photo& photo : structure->photos) {
            // A file that another job (such as its conflict copy) still shows is kept.
            if (!photo.fileId || photoFileInUse(*photo.fileId)) continue;
            steps.push_back([this, fileId = *photo.fileId] { return store_->deletePhoto(fileId); });
        }
    }
    for (const SitePlan& plan : removed->sitePlans) {
        if (plan.fileId.isEmpty() || photoFileInUse(plan.fileId)) continue;
        steps.push_back([this, fileId = plan.fileId] {
            photoCache_.remove(fileId);
            return store_->deletePhoto(fileId);
        });
    }
    // Its approved reports, every version found (a version only grows, but a document
    // restored from elsewhere may lag behind the files).
    steps.push_back([this, id = removed->id] {
        return store_->listPhotos(QStringLiteral("report_") + id + QStringLiteral("_v"))
            .then(this,
                  [this, id](const QStringList& fileIds) {
                      std::vector<std::function<QFuture<void>()>> deletes;
                      for (const QString& fileId : fileIds) {
                          // The prefix match also catches reports of projects whose id begins with
                          // this one's, and isReportOf drops those.
                          if (!isReportOf(fileId, id)) continue;
                          deletes.push_back([this, fileId] {
                              photoCache_.remove(fileId);
                              return store_->deletePhoto(fileId);
                          });
                      }
                      return inSequence(this, std::move(deletes));
                  })
            .unwrap();
    });
    steps.push_back([this, name = docName(*removed)] { return store_->deleteDoc(name); });
    // Listeners hear of the removal only after every step has finished. removed stays alive
    // through this capture until then.
    return inSequence(this, std::move(steps)).then(this, [this, removed] {
        notifyListeners({StateChange::Kind::projectList, removed->id});
    });
}

Structure& AppState::addStructure(Project& project, Area& area, const QString& name,
                                  const QString& type) {
    Structure structure;
    structure.name = name;
    structure.type = type;
    // The new structure starts from the job's default plan, every entry to do with no reason.
    for (const QString& id : project.plan)
        structure.plan.append(PlanEntry{id, PlanDecision::todo, ""});
    Structure& added = area.structures.append(std::move(structure));
    unawaited(saveProject(project));
    return added;
}

TestRecord& AppState::newRecord(Project& project, Structure& structure, const TestTemplate& tmpl) {
    // Counted before the new record is added. With two records of a repeatable template and no
    // instanceLabel, the label is "# 3".
    const auto n = structure.recordsFor(tmpl.id).size();
    TestRecord record;
    record.templateId = tmpl.id;
    record.templateVersion = tmpl.version;
    if (tmpl.repeatable) {
        const QString word =
            tmpl.instanceLabel.isEmpty() ? QStringLiteral("#") : tmpl.instanceLabel;
        record.label = word + " " + QString::number(n + 1);
    }
    TestRecord& added = structure.records.append(std::move(record));
    setPlanned(structure, tmpl.id, true);
    // setPlanned has just made sure the entry exists. A test that was skipped is set back to to
    // do.
    structure.entryFor(tmpl.id)->decision = PlanDecision::todo;
    unawaited(saveProject(project));
    return added;
}

void AppState::setPlanned(Structure& structure, const QString& templateId, bool planned) {
    PlanEntry* entry = structure.entryFor(templateId);
    // Both directions do nothing when the entry is already as asked.
    if (planned && !entry) structure.plan.append(PlanEntry{templateId, PlanDecision::todo, ""});
    if (!planned && entry) structure.plan.remove(entry);
}

QFuture<void> AppState::deleteRecord(Project& project, Structure& structure, TestRecord& record) {
    std::vector<std::function<QFuture<void>()>> steps;
    for (Photo& photo : structure.photos) {
        if (photo.recordId != record.id) continue;
        steps.push_back([this, &project, &structure, p = &photo] {
            // Each photo is deleted without a save. The final step removes the record and saves
            // once.
            return deletePhoto(project, structure, *p, false);
        });
    }
    steps.push_back([this, &project, &structure, r = &record] {
        structure.records.remove(r);
        return saveProject(project);
    });
    return inSequence(this, std::move(steps));
}

QFuture<Photo*> AppState::addPhoto(Project& project, Structure& structure, const QByteArray& bytes,
                                   const std::optional<QString>& blockId,
                                   const std::optional<QString>& recordId) {
    // The file id is chosen before the write, so the photo can name it.
    const QString fileId = newId();
    return store_
        ->writePhoto(fileId, bytes)
        // The fingerprint and the EXIF capture time, worked out away from the UI thread.
        .then(QtFuture::Launch::Async, [bytes] { return photoEvidence(bytes); })
        .then(this,
              [this, &project, &structure, bytes, fileId, blockId,
               recordId](const PhotoEvidence& evidence) {
                  photoCache_.put(fileId, bytes);
                  Photo photo;
                  setEvidence(photo, evidence);
                  photo.fileId = fileId;
                  photo.blockId = blockId;
                  photo.recordId = recordId;
                  Photo* added = &structure.photos.append(std::move(photo));
                  // The future yields the new photo only once the job is saved.
                  return saveProject(project).then([added] { return added; });
              })
        .unwrap();
}

QFuture<void> AppState::deletePhoto(Project& project, Structure& structure, Photo& photo,
                                    bool save) {
    // Copied before the photo is removed, because removal can destroy it. Removing it first also
    // means its own use does not count in photoFileInUse.
    const std::optional<QString> fileId = photo.fileId;
    structure.photos.remove(&photo);
    QFuture<void> deleted = readyFuture();
    if (fileId && !photoFileInUse(*fileId)) {
        photoCache_.remove(*fileId);
        deleted = store_->deletePhoto(*fileId);
    }
    if (!save) return deleted;
    // The job is saved only after the file deletion settles successfully.
    return deleted.then(this, [this, &project] { return saveProject(project); }).unwrap();
}

bool AppState::photoFileInUse(const QString& fileId) const {
    for (const Project& project : projects_)
        for (const Structure* structure : project.structures())
            for (const Photo& photo : structure->photos)
                if (photo.fileId == fileId) return true;
    for (const Project& project : projects_)
        for (const SitePlan& plan : project.sitePlans)
            if (plan.fileId == fileId) return true;
    return false;
}

QFuture<std::optional<QByteArray>> AppState::photoBytes(const Photo& photo) {
    if (!photo.fileId) return readyFuture<std::optional<QByteArray>>(std::nullopt);
    const QString fileId = *photo.fileId;
    if (auto cached = photoCache_.find(fileId))
        return readyFuture<std::optional<QByteArray>>(*cached);
    return store_->readPhoto(fileId).then(
        this, [this, fileId](const std::optional<QByteArray>& bytes) -> std::optional<QByteArray> {
            // A missing file is marked in the cache and yields empty bytes, not nullopt, which is
            // kept for photos with no file id.
            if (!bytes) {
                photoCache_.markMissing(fileId);
                return QByteArray();
            }
            photoCache_.put(fileId, *bytes);
            return *bytes;
        });
}

QFuture<void> AppState::putPhotoFile(const QString& fileId, const QByteArray& bytes) {
    return store_->writePhoto(fileId, bytes).then(this, [this, fileId, bytes] {
        photoCache_.put(fileId, bytes);
    });
}

QHash<QString, const TestTemplate*> AppState::templates() const {
    QHash<QString, const TestTemplate*> latest;
    for (const auto& t : allTemplates_) {
        // The strict comparison keeps the first held among equal versions.
        auto it = latest.find(t->id);
        if (it == latest.end())
            latest.insert(t->id, t.get());
        else if ((*it)->version < t->version)
            *it = t.get();
    }
    return latest;
}

std::vector<const TestTemplate*> AppState::templateList() const {
    std::vector<const TestTemplate*> list;
    for (const TestTemplate* t : templates())
        if (!t->archived) list.push_back(t);
    // Built-ins come first in builtInIds_ order. Example: with built-ins [x, y], the order is y
    // before any user template, and x before y.
    std::sort(list.begin(), list.end(), [this](const TestTemplate* a, const TestTemplate* b) {
        const auto ia = builtInIds_.indexOf(a->id);
        const auto ib = builtInIds_.indexOf(b->id);
        if (ia >= 0 || ib >= 0) {
            if (ia < 0) return false;
            if (ib < 0) return true;
            return ia < ib;
        }
        if (a->name != b->name) return a->name < b->name;
        return a->id < b->id;  // a stable order for equal names
    });
    return list;
}

const TestTemplate* AppState::templateFor(const TestRecord& record) const {
    // The exact version the record was made with is preferred. Otherwise the latest of its id, or
    // null for an unknown id.
    for (const auto& t : allTemplates_)
        if (t->id == record.templateId && t->version == record.templateVersion) return t.get();
    return templates().value(record.templateId, nullptr);
}

QFuture<const TestTemplate*> AppState::saveTemplate(const TestTemplate& tmpl) {
    // Shared, so the inner write's continuation can pass the stored pointer to the outer one.
    auto saved = std::make_shared<const TestTemplate*>(nullptr);
    return inTemplatesTurn([this, tmpl, saved] {
               // Numbered from the versions held when its turn comes; the document is written
               // from them and this candidate, and the candidate is held once it is on disk.
               const TestTemplate* held = templates().value(tmpl.id, nullptr);
               auto candidate = std::make_shared<const TestTemplate>(
                   held ? tmpl.copyWith(held->version + 1) : tmpl);
               // The candidate is written alongside the held versions but not held yet, so a
               // failed write leaves nothing behind.
               const std::string text = templatesDocumentText(allTemplates_, candidate.get());
               return store_->writeDoc(kTemplatesDoc, QByteArray::fromStdString(text))
                   .then(this, [this, candidate, saved] {
                       allTemplates_.push_back(std::make_unique<const TestTemplate>(*candidate));
                       *saved = allTemplates_.back().get();
                   });
           })
        .then(this, [this, saved] {
            // Skipped when the write failed, so listeners hear only of versions that reached disk.
            notifyListeners({StateChange::Kind::templates, {}});
            return *saved;
        });
}

QFuture<void> AppState::mergeTemplates(const std::vector<TestTemplate>& incoming) {
    bool added = false;
    for (const TestTemplate& t : incoming) {
        // Matched on id and version only: an incoming version with other content under a held pair
        // is dropped. Duplicates within incoming are caught too, because each added version is
        // held before the next check.
        const bool held =
            std::any_of(allTemplates_.begin(), allTemplates_.end(),
                        [&](const auto& h) { return h->id == t.id && h->version == t.version; });
        if (held) continue;
        allTemplates_.push_back(std::make_unique<const TestTemplate>(t));
        added = true;
    }
    return added ? writeTemplates() : readyFuture();
}

QFuture<void> AppState::writeTemplates() {
    return inTemplatesTurn([this] {
        return store_->writeDoc(kTemplatesDoc,
                                QByteArray::fromStdString(templatesDocumentText(allTemplates_)));
    });
}

QFuture<void> AppState::inTemplatesTurn(std::function<QFuture<void>()> write) {
    // done settles with the write's own result. templatesTurn_ follows the continuation below,
    // which catches every error and so never fails.
    auto promise = std::make_shared<QPromise<void>>();
    QFuture<void> done = promise->future();
    promise->start();
    // A future takes one continuation: the write's settles the caller's future, and the next
    // turn follows on from that, whether the write failed or not.
    auto run = [write = std::move(write), promise] {
        QFuture<void> written;
        try {
            written = write();
        } catch (...) {
            // A write that throws before returning a future is turned into a failed one, so the
            // promise still finishes.
            written = failedFuture<void>(std::current_exception());
        }
        return written.then([promise](QFuture<void> finished) {
            try {
                finished.waitForFinished();  // rethrows its error
            } catch (...) {
                promise->setException(std::current_exception());
            }
            promise->finish();
        });
    };
    // Nothing under way: written at once, so that start-up can wait without an event loop.
    if (templatesTurn_.isFinished())
        templatesTurn_ = run();
    else
        templatesTurn_ = templatesTurn_.then(this, std::move(run)).unwrap();
    return done;
}

bool AppState::startApproving(const QString& projectId, std::function<void()> stop) {
    // The first stop registered for a job stays in place.
    if (approvals_.contains(projectId)) return false;
    approvals_.insert(projectId, std::move(stop));
    notifyListeners({StateChange::Kind::project, projectId});
    return true;
}

void AppState::endApproving(const QString& projectId) {
    // Listeners are told only when an approval was actually registered.
    if (approvals_.remove(projectId)) notifyListeners({StateChange::Kind::project, projectId});
}

void AppState::stopApproving(const QString& projectId) {
    // A copy: the approval ends itself while it stops.
    const std::function<void()> stop = approvals_.value(projectId);
    if (stop) stop();
}

void AppState::unawaited(QFuture<void> future) {
    future.onFailed(
        [](const std::exception& e) { debugLog::write("A save failed: " + errorText(e)); });
}

}  // namespace kestrova
