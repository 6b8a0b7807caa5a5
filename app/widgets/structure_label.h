#pragma once

#include <QString>

#include "models/project.h"

namespace kestrova {

// How screens name a structure: its name, or its type when it has no name.
inline QString structureLabel(const Structure& structure) {
    return structure.name.isEmpty() ? structure.type : structure.name;
}

}  // namespace kestrova
