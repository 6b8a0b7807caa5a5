#pragma once

#include <QFuture>
#include <QString>
#include <cstdint>
#include <stdexcept>

#include "app_state/app_state.h"
#include "models/project.h"

namespace kestrova {

// A zip that cannot be imported, with the reason written for the user; what() is that text.
class ImportError : public std::runtime_error {
  public:
    explicit ImportError(const QString& message);
    QString message() const { return QString::fromUtf8(what()); }
};

// Limits on what an import reads, so that a hostile zip cannot exhaust memory.
inline constexpr std::uint64_t kMaxImportEntries = 100'000;
inline constexpr std::uint64_t kMaxEnvelopeBytes = 64ull << 20;
inline constexpr std::uint64_t kMaxPhotoBytes = 256ull << 20;

// Opens an export zip again as a project: finds the first "project.json" at any depth, reads
// the project and the templates it brings, restores the photos named in its "photoFiles"
// (paths relative to the envelope's folder), merges the templates and adds the project at the
// front of the list. A project whose id is already held comes in under a new id with
// " (imported)" after its name.
//
// A photo keeps its file id unless the id is already used by a held project (always so for
// such a renamed copy) or by an earlier photo of the same zip: it then gets a fresh one, so
// the import never overwrites or shares another job's photo files. A photo whose file id or
// path could lead out of its folder, or that has no entry, comes in without its file.
// The pictures of site plans come back the same way, from the paths of "planFiles"; a plan
// whose picture is not in the zip is kept with its pins and shows its picture missing.
//
// The zip is read from its file one entry at a time on a worker thread. Fails with
// ImportError for a file that is not a readable zip or not an export, or that goes over a
// limit above; with DocumentError for an envelope that is not UTF-8 JSON of the expected
// types; with StoreError when the data folder cannot be written. On any failure the project
// is not added and the photo files already written are deleted again; the templates are
// merged only once every photo is written, and stay merged when the project's own save
// then fails.
QFuture<Project*> importZip(AppState& state, const QString& zipPath);

}  // namespace kestrova
