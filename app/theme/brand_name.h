#pragma once

#include <QLatin1Char>
#include <QString>
#include <utility>

namespace kestrova {

// The maker's name.
inline constexpr const char* kMakerName = "Tallowmere";

// A maker's name as the brand mark sets it: the words before the last (with the space that
// follows them), then the last word.
inline std::pair<QString, QString> brandSpans(const QString& name) {
    const qsizetype space = name.lastIndexOf(QLatin1Char(' '));
    if (space < 0) return {QString(), name};
    return {name.left(space + 1), name.mid(space + 1)};
}

}  // namespace kestrova
