// The state following its data folder while it runs: changes made by another hand (a
// file-syncing tool bringing another machine's work) and the holds that screens take.
#include <QSet>
#include <algorithm>
#include <vector>

#include "app_state/app_state.h"
#include "app_state/debug_log.h"
#include "app_state/templates_document.h"
#include "models/futures.h"

namespace kestrova {

ProjectHold::ProjectHold(ProjectHold&& other) noexcept
    : state_(std::move(other.state_)), id_(std::move(other.id_)) {
    other.state_ = nullptr;
}

ProjectHold& ProjectHold::operator=(ProjectHold&& other) noexcept {
    if (this != &other) {
        release();
        state_ = std::move(other.state_);
        id_ = std::move(other.id_);
        other.state_ = nullptr;
    }
    return *this;
}

void ProjectHold::release() {
    if (AppState* state = state_.data()) {
        state_ = nullptr;
        state->release(id_);
    }
}

ProjectHold AppState::holdProject(const QString& id) {
    ++holds_[id];
    return ProjectHold(this, id);
}

void AppState::release(const QString& id) {
    auto it = holds_.find(id);
    if (it == holds_.end() || --*it > 0) return;
    holds_.erase(it);
    const auto waiting = waiting_.find(id);
    if (waiting == waiting_.end()) return;
    const DocChange change = std::move(waiting->second);
    waiting_.erase(waiting);
    takeInDocument(change);
}

QFuture<void> AppState::checkDataFolder() {
    if (use_ == FolderUse::read) return readyFuture();
    return store_->findChanges({projectDocName({}), kTemplatesDoc}, photoCache_.missingIds())
        .then(this, [this](const FolderChanges& changes) { takeIn(changes); });
}

void AppState::takeIn(const FolderChanges& changes) {
    QSet<QString> arrived;
    for (const QString& fileId : changes.photosFound) {
        photoCache_.remove(fileId);  // no longer known missing
        arrived.insert(fileId);
    }
    if (!arrived.isEmpty()) {
        for (const Project& project : projects_) {
            bool shows = false;
            for (const Structure* structure : project.structures())
                for (const Photo& photo : structure->photos)
                    shows = shows || (photo.fileId && arrived.contains(*photo.fileId));
            for (const SitePlan& plan : project.sitePlans)
                shows = shows || arrived.contains(plan.fileId);
            if (shows) notifyListeners({StateChange::Kind::project, project.id});
        }
    }
    // In the order of their names: a job's own document, whose name begins every copy's name,
    // is taken in before its copies, so that a copy is compared with the job as it now stands
    // and finds the id of a job removed elsewhere free.
    std::vector<const DocChange*> documents;
    for (const DocChange& change : changes.documents) documents.push_back(&change);
    std::stable_sort(documents.begin(), documents.end(),
                     [](const DocChange* a, const DocChange* b) { return a->name < b->name; });
    for (const DocChange* change : documents) {
        if (change->name.startsWith(kTemplatesDoc))
            takeInTemplates(*change);
        else
            takeInDocument(*change);
    }
}

// The templates document changed elsewhere, or a copy of it arrived: the versions not held
// are added. A saved version never changes, so one held under the same id and version with
// other content is a clash: such a document is not taken as seen (the store keeps the
// templates document aside before the next save replaces it; a copy stays in place).
void AppState::takeInTemplates(const DocChange& change) {
    if (!change.bytes) {  // removed elsewhere: the next save writes the versions held again
        store_->acceptChange(change);
        return;
    }
    const TemplateMerge merge = mergeTemplateVersions(change.name, *change.bytes);
    if (merge.added) notifyListeners({StateChange::Kind::templates, {}});
    if (!merge.whole) {
        debugLog::write("Left " + change.name +
                        ".json as it is: its template versions clash "
                        "with the ones held");
        return;
    }
    if (!store_->acceptChange(change)) return;
    if (change.name == kTemplatesDoc) {
        // It lacks versions held here: the document gets them all.
        if (allTemplates_.size() > merge.versionsRead) unawaited(writeTemplates());
        return;
    }
    std::shared_ptr<Store> store = store_;
    const QString file = change.name + ".json";
    (merge.added ? writeTemplates() : readyFuture())
        .then([store, name = change.name] { return store->deleteDoc(name); })
        .unwrap()
        .then([file] { debugLog::write("Took the templates of " + file + " in"); })
        .onFailed([file](const std::exception& e) {
            debugLog::write("Could not take the templates of " + file +
                            " in: " + QString::fromUtf8(e.what()));
        });
}

void AppState::takeInDocument(const DocChange& change) {
    if (!change.bytes) {
        takeInRemoval(change);
        return;
    }
    ReadProject read;
    try {
        read = readProjectDocument(change.name, *change.bytes);
    } catch (const std::exception& e) {
        // Not taken as seen: should its job be saved, the store keeps this file aside.
        debugLog::write("Could not read " + change.name + ": " + QString::fromUtf8(e.what()));
        return;
    }
    if (read.isCopy()) {
        if (store_->acceptChange(change)) keepCopyApart(std::move(read));
        return;
    }
    Project* current = projectById(read.project.id);
    if (current && isHeld(current->id)) {
        waiting_[current->id] = change;
        return;
    }
    if (!store_->acceptChange(change)) return;  // a save of ours keeps it aside
    if (current) {
        // In place: whoever points at the project (not into it) keeps a valid pointer.
        *current = std::move(read.project);
        notifyListeners({StateChange::Kind::project, current->id});
        return;
    }
    Project& added = projects_.insert(0, std::make_unique<Project>(std::move(read.project)));
    notifyListeners({StateChange::Kind::projectList, added.id});
}

void AppState::takeInRemoval(const DocChange& change) {
    Project* gone = nullptr;
    for (Project& p : projects_)
        if (projectDocName(p.id) == change.name) gone = &p;
    if (gone && isHeld(gone->id)) {
        waiting_[gone->id] = change;
        return;
    }
    if (!store_->acceptChange(change) || !gone) return;
    const QString id = gone->id;
    projects_.remove(gone);
    notifyListeners({StateChange::Kind::projectList, id});
}

void AppState::keepCopyApart(ReadProject copy) {
    // A held job whose document another hand changed holds what is no longer on disk: a copy
    // of that content is kept, not taken for its job.
    const CopyFate fate = placeCopy(
        copy,
        [this](const QString& id) -> const Project* {
            return waiting_.count(id) > 0 ? nullptr : projectById(id);
        },
        [this](const QString& id) { return projectById(id) != nullptr; });
    if (fate == CopyFate::alreadyKept) {
        keepApart(copy.docName, nullptr);
        return;
    }
    Project& added = projects_.insert(0, std::make_unique<Project>(std::move(copy.project)));
    keepApart(copy.docName, &added);
    notifyListeners({StateChange::Kind::projectList, added.id});
}

}  // namespace kestrova
