#pragma once

#include <QString>
#include <optional>

#include "models/datetime.h"
#include "models/project.h"

namespace kestrova::report {

// Stand-ins for the export unit's naming rules until it is built alongside.
inline QString reportStructureName(const Structure& s) {
    return s.name.isEmpty() ? "(unnamed " + s.type.toLower() + ")" : s.name;
}
inline QString reportDate(const std::optional<DateTime>& date) {
    if (!date) return "-";
    return QString("%1/%2/%3")
        .arg(date->day(), 2, 10, QChar('0'))
        .arg(date->month(), 2, 10, QChar('0'))
        .arg(date->year());
}

}  // namespace kestrova::report
