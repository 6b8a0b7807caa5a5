/*
 * Supplies a zip importer whose every call returns an already-failed future, saying zip opening is
 * unavailable.
 */
#include "main/zip_import.h"

#include <stdexcept>

#include "app_state/futures.h"

namespace kestrova {

ZipImporter projectZipImporter() {
    return [](AppState&, const QString&) {
        return failedFuture<Project*>(std::make_exception_ptr(
            std::runtime_error("opening a zip is not available in this build")));
    };
}

}  // namespace kestrova
