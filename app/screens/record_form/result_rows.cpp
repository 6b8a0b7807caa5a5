/*
 * Turns computed result lines into rows for a QML results table. Each row is keyed by its position
 * and carries its level as a word.
 */
#include "screens/record_form/result_rows.h"

namespace kestrova {

QString levelName(LineLevel level) {
    switch (level) {
        case LineLevel::ok:
            return QStringLiteral("ok");
        case LineLevel::flag:
            return QStringLiteral("flag");
        case LineLevel::info:
            break;
    }
    // Any level other than ok or flag, info included, comes out as "info".
    return QStringLiteral("info");
}

std::vector<ResultRow> resultRows(const std::vector<ResultLine>& lines) {
    std::vector<ResultRow> rows;
    rows.reserve(lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const ResultLine& line = lines[i];
        // The key is the index as text, so the third line gets "2".
        rows.push_back(
            {QString::number(i), line.label, line.value, levelName(line.level), line.note});
    }
    return rows;
}

}  // namespace kestrova
