#pragma once

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>

#include "models/project.h"

namespace kestrova::bench {

struct JobShape {
    int areas = 5;
    int structuresPerArea = 20;
    // Photos added per structure (one general, the rest on photo blocks of its records).
    int photosPerStructure = 0;
    std::uint32_t seed = 1;
};

// A realistic large job: every structure plans every built-in test and holds a filled-in
// record of each (several entries of the repeatable ones) with answers of every block kind.
// Photo entries get file ids; their bytes are written separately (makeSitePhoto).
Project generateJob(const JobShape& shape);

// A job of that shape with areas added until its document is at least `bytes` long.
Project generateJobOfAtLeast(std::size_t bytes, JobShape shape);

// A JPEG of about `approxBytes` with site-photo-like detail (noise over gradients).
QByteArray makeSitePhoto(int approxBytes, std::uint32_t seed);

}  // namespace kestrova::bench
