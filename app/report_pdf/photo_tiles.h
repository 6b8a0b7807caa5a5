#pragma once

#include <QSize>
#include <QThreadPool>
#include <deque>
#include <future>
#include <optional>
#include <vector>

#include "export/photo_fingerprint.h"
#include "models/project.h"
#include "report_pdf/pdf_stand_ins.h"
#include "report_pdf/report_content.h"
#include "store/store.h"

namespace kestrova::report {

// The photos' tiles, decoded and encoded on worker threads of its own (one per core) ahead of
// the one who takes them, in order. Each photo file is read once, straight from the data
// folder into a buffer each worker keeps (not through the photo cache, which it would fill),
// after every write asked of the store before. Photo files and decoded images are held only
// by the workers, one each; at most `ahead` tiles are started or done and not yet taken, each
// holding its JPEG once done.
class PhotoTiles {
  public:
    // The photos in the order their tiles will be asked for.
    PhotoTiles(FileStore& store, std::vector<Photo> photos, QSize box, int ahead);
    // Waits for the photos under way.
    ~PhotoTiles();
    PhotoTiles(const PhotoTiles&) = delete;
    PhotoTiles& operator=(const PhotoTiles&) = delete;

    // The photo's tile, or none when it has no file or its bytes do not decode; waits for it.
    // A photo asked for out of order is read and decoded on the spot. A failure to read a
    // file, other than a missing one, is thrown.
    std::optional<JpegImage> take(const Photo& photo);

  private:
    std::future<std::optional<JpegImage>> start(const Photo& photo);
    // Starts photos until `ahead` are under way past the next one to take.
    void fill();

    const FileStore& store_;
    std::vector<Photo> photos_;
    QSize box_;
    std::size_t ahead_;
    std::size_t next_ = 0;     // the next photo to take
    std::size_t started_ = 0;  // photos started
    QThreadPool pool_;
    std::deque<std::future<std::optional<JpegImage>>> underWay_;
};

// The job's photo files read for their fingerprints, once per report, after the writes asked
// of the store before.
struct ReportEvidence {
    // The job with the fingerprints and capture times read for the photos that held none; none
    // when every photo held one (the job is shown as it is).
    std::optional<Project> fingerprinted;
    // Each photo file beside the fingerprint its photo held.
    PhotoChecks checks;
    // What was read for the photos that held no fingerprint.
    std::vector<PhotoFileEvidence> found;
};
// Reads every photo file of the job, several at a time on the thread pool, and waits.
ReportEvidence readReportEvidence(const FileStore& store, const Project& project);

}  // namespace kestrova::report
