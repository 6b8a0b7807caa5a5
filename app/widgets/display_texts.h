#pragma once

#include <QString>
#include <optional>
#include <utility>

#include "models/project.h"

namespace kestrova {

// The text of a flag-count tag: "1 flag", "2 flags".
QString flagTagText(int flags);

// The locked-job banner of an approved project, or none for a project that is not approved.
std::optional<QString> lockedBannerText(const Project& project);

// The medium English date in local time, without the year: "Wed, Jan 5".
QString mediumDate(const DateTime& time);

}  // namespace kestrova
