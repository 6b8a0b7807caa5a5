#pragma once

#include <QStringList>

namespace kestrova {

// The kinds of structure offered when structures are added and on the structure screen, in
// the order offered.
inline QStringList structureTypes() {
    return {"Concrete pedestal", "Concrete footing", "Pipe support", "Column", "Beam",
            "Slab",              "Wall",             "Retaining wall", "Steel frame", "Other"};
}

}  // namespace kestrova
