#pragma once

#include "models/project.h"

namespace kestrova {

// A complete sample job to look around the program with. Every call builds new records with
// new ids and the current time; the result is not saved.
Project exampleProject();

}  // namespace kestrova
