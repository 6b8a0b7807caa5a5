/*
 * Builds a snapshot of what an export or report reads beside the job: pointers to every template
 * version the state holds, its latest-version table, a copy of the earlier visit's job, and the
 * store as a FileStore. It also holds a callback that carries fingerprints back to the state's
 * thread. templateFor prefers the exact version a record names, and keepEvidence forwards only
 * non-empty lists.
 */
#include "export/job_sources.h"

#include <QMetaObject>

#include "app_state/app_state.h"
#include "app_state/next_visit.h"
#include "export/photo_fingerprint.h"
#include "store/store.h"

namespace kestrova {

JobSources JobSources::of(AppState& state, const Project& project) {
    std::vector<const TestTemplate*> versions;
    versions.reserve(state.allTemplates().size());
    for (const auto& tmpl : state.allTemplates()) versions.push_back(tmpl.get());
    std::shared_ptr<const Project> earlier;
    // The earlier job is copied so that readers on other threads see it as it was now, whatever
    // the state does to it later.
    if (const Project* found = earlierVisitOf(state, project))
        earlier = std::make_shared<const Project>(*found);
    KeepEvidence keep = [&state](const QString& projectId,
                                 const std::vector<PhotoFileEvidence>& files) {
        // AutoConnection runs the call at once when already on the state's thread and queues it
        // there otherwise. The id and files are captured by value so they outlive the caller's
        // list.
        QMetaObject::invokeMethod(
            &state, [&state, projectId, files] { kestrova::keepEvidence(state, projectId, files); },
            Qt::AutoConnection);
    };
    // The dynamic_cast gives null when the state's store is not a FileStore, which is how
    // photoFiles() comes to be null.
    return JobSources(std::move(versions), state.templates(),
                      dynamic_cast<FileStore*>(&state.store()), std::move(earlier),
                      std::move(keep));
}

JobSources::JobSources(std::vector<const TestTemplate*> versions,
                       QHash<QString, const TestTemplate*> latest, FileStore* photoFiles,
                       std::shared_ptr<const Project> earlierVisit, KeepEvidence keepEvidence)
    : versions_(std::move(versions)),
      latest_(std::move(latest)),
      photoFiles_(photoFiles),
      earlier_(std::move(earlierVisit)),
      keepEvidence_(std::move(keepEvidence)) {}

const TestTemplate* JobSources::templateFor(const TestRecord& record) const {
    // Linear scan: an exact id-and-version match wins, and only then does the lookup fall back to
    // the latest version of that id.
    for (const TestTemplate* t : versions_)
        if (t->id == record.templateId && t->version == record.templateVersion) return t;
    return latest_.value(record.templateId, nullptr);
}

void JobSources::keepEvidence(const QString& projectId,
                              const std::vector<PhotoFileEvidence>& files) const {
    // With no callback, or no fingerprints found, nothing is handed on.
    if (keepEvidence_ && !files.empty()) keepEvidence_(projectId, files);
}

}  // namespace kestrova
