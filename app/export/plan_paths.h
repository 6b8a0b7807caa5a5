#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <vector>

#include "models/project.h"

namespace kestrova {

// Where a site plan's picture lies inside the export folder, and its copy with the pins drawn.
struct PlanPath {
    QString planId;
    QString picture;  // "plans/<name>.png" or ".jpg"
    QString pinned;   // "plans/<name>_pins.jpg"
};

// "png" for bytes that begin as a PNG does, else "jpg".
QString planExtension(const QByteArray& head);

// The paths of every plan in the job's order, each named for the plan through safeName with the
// extension its picture's content calls for. A plan whose name an earlier plan's paths took
// gets " (2)", " (3)" ... after it, so that no two paths are alike, even but for case.
std::vector<PlanPath> planPaths(const Project& project,
                                const std::function<QString(const SitePlan&)>& extensionOf);

}  // namespace kestrova
