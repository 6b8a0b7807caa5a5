#pragma once

#include "main/app_scope.h"

namespace kestrova {

// The importer of exported project zips that the program's window uses.
ZipImporter projectZipImporter();

}  // namespace kestrova
