#pragma once

#include <QHash>
#include <QString>
#include <utility>
#include <vector>

#include "export/job_sources.h"
#include "models/project.h"

namespace kestrova {

// Photo id → the photo's path inside the export folder, kept in the order first put in.
class PhotoPaths {
  public:
    // A second put of an id replaces its path and keeps its place.
    void insert(const QString& photoId, const QString& path);
    // The path of the photo, or null.
    const QString* find(const QString& photoId) const;
    bool contains(const QString& photoId) const { return index_.contains(photoId); }
    const std::vector<std::pair<QString, QString>>& entries() const { return entries_; }
    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }

  private:
    std::vector<std::pair<QString, QString>> entries_;
    QHash<QString, std::size_t> index_;
};

// The name a photo is filed under: "General" for a photo of the whole structure; for a photo
// of a test, the test's name (with its instance label after " · ") and the item's label,
// joined with " - ". Not yet through safeName.
QString photoLabel(const JobSources& sources, const Structure& structure, const Photo& photo);

// The path of every photo that has a file, walking areas, structures and photos in order:
// "photos/" + area folder + "/" + structure folder + "/" + number + " " + label + ".jpg", the
// number counting the structure's photos with a file from 01. A path that an earlier photo of
// the walk already took (two structures or areas whose names make the same folder) gets
// " (2)", " (3)" ... before ".jpg", choosing a path no other photo has; every other path is
// left as it is.
PhotoPaths photoPaths(const JobSources& sources, const Project& project);

}  // namespace kestrova
