#pragma once

#include <QHash>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "models/project.h"
#include "models/test_template.h"

namespace kestrova {

class AppState;
class FileStore;
struct PhotoFileEvidence;

// What an export or a report reads beside the job itself: the test templates its records were
// made with, the job of the visit before, and the photo files. Taken from the state on the
// state's thread; from then on it may be read on any thread while the state goes on changing.
// It holds the template versions as they were when taken (the state only ever adds versions
// and keeps each as long as it lives) and a copy of the earlier job.
class JobSources {
  public:
    // The state must outlive what is made from the sources.
    static JobSources of(AppState& state, const Project& project);

    // Fingerprints read for photos that held none, handed back to the job's keeper.
    using KeepEvidence =
        std::function<void(const QString& projectId, const std::vector<PhotoFileEvidence>&)>;

    // `latest` gives each template id's highest version among `versions`.
    JobSources(std::vector<const TestTemplate*> versions,
               QHash<QString, const TestTemplate*> latest, FileStore* photoFiles,
               std::shared_ptr<const Project> earlierVisit = {}, KeepEvidence keepEvidence = {});

    // The version a record was made with, else the highest version of its id, else null.
    const TestTemplate* templateFor(const TestRecord& record) const;
    // For each template id, its highest version (the first held of equal versions).
    const QHash<QString, const TestTemplate*>& latestTemplates() const { return latest_; }
    // The job the project follows, when it was here; null for a first visit.
    const Project* earlierVisit() const { return earlier_.get(); }
    // Where the photo files are read from (waited on until the writes asked before are done);
    // null when the data folder keeps no files.
    FileStore* photoFiles() const { return photoFiles_; }
    // Hands fingerprints found while reading photo files back to whoever keeps the job; from
    // any thread.
    void keepEvidence(const QString& projectId, const std::vector<PhotoFileEvidence>& files) const;

  private:
    std::vector<const TestTemplate*> versions_;
    QHash<QString, const TestTemplate*> latest_;
    FileStore* photoFiles_;
    std::shared_ptr<const Project> earlier_;
    KeepEvidence keepEvidence_;
};

}  // namespace kestrova
