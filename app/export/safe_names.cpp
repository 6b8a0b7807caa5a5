/*
 * Turns user text into usable file and folder names, and formats structure names and dates for the
 * export and the summary.
 */
#include "export/safe_names.h"

#include <QStringList>

namespace kestrova {
namespace {

constexpr qsizetype kMaxNameLength = 60;

bool isForbidden(QChar c) {
    switch (c.unicode()) {
        case u'\\':
        case u'/':
        case u':':
        case u'*':
        case u'?':
        case u'"':
        case u'<':
        case u'>':
        case u'|':
        case u'\n':
        case u'\r':
        case u'\t':
            return true;
        default:
            return false;
    }
}

}  // namespace

QString safeName(const QString& text) {
    QString replaced;
    replaced.reserve(text.size());
    // inRun makes a whole run of forbidden characters one space: "a/:b" becomes "a b". Spaces
    // already present are kept, so "a / b" gives "a   b".
    bool inRun = false;
    for (const QChar c : text) {
        if (isForbidden(c)) {
            if (!inRun) replaced.append(u' ');
            inRun = true;
        } else {
            replaced.append(c);
            inRun = false;
        }
    }
    QString name = replaced.trimmed();
    if (name.isEmpty()) return QStringLiteral("Untitled");
    if (name.size() <= kMaxNameLength) return name;
    // The cut can leave a space at the end, which the final trim removes, so the result may be
    // shorter than 60.
    name.truncate(kMaxNameLength);
    // A cut between the halves of a surrogate pair would leave half a character, which no
    // file system or UTF-8 name can hold.
    if (name.back().isHighSurrogate()) name.chop(1);
    return name.trimmed();
}

QString projectFolderName(const Project& project) {
    QStringList parts;
    // When both the job number and the name are empty, the join is empty and safeName gives
    // "Untitled".
    if (!project.jobNumber.isEmpty()) parts << project.jobNumber;
    if (!project.name.isEmpty()) parts << project.name;
    return safeName(parts.join(u' '));
}

QString structureName(const Structure& structure) {
    if (!structure.name.isEmpty()) return structure.name;
    return "(unnamed " + structure.type.toLower() + ")";
}

QString d(const std::optional<DateTime>& date) {
    if (!date) return QStringLiteral("-");
    // Day and month are padded to two digits and the year is not padded: day 5 and month 3 read
    // "05/03/".
    return QStringLiteral("%1/%2/%3")
        .arg(date->day(), 2, 10, QChar(u'0'))
        .arg(date->month(), 2, 10, QChar(u'0'))
        .arg(date->year());
}

}  // namespace kestrova
