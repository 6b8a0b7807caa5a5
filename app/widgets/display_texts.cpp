/*
 * Builds short English display texts: the flag count tag, the medium date in local time, and the
 * banner of an approved, locked project.
 */
#include "widgets/display_texts.h"

#include <QDate>
#include <QLocale>

namespace kestrova {

QString flagTagText(int flags) {
    // Only exactly 1 is singular, so 0 gives "0 flags".
    return QString::number(flags) +
           (flags == 1 ? QStringLiteral(" flag") : QStringLiteral(" flags"));
}

QString mediumDate(const DateTime& time) {
    // UTC times are turned to local time before the day is taken, so the date near midnight is the
    // one the user sees on the clock.
    const DateTime local = time.isUtc() ? time.toLocal() : time;
    return QLocale(QLocale::English, QLocale::UnitedStates)
        .toString(QDate(local.year(), local.month(), local.day()), QStringLiteral("ddd, MMM d"));
}

std::optional<QString> lockedBannerText(const Project& project) {
    if (project.status != ProjectStatus::approved) return std::nullopt;
    QString text = "Report version " + QString::number(project.reportVersion) + " approved";
    // The approver's name is added only when the project carries an approval.
    if (project.approval) text += " by " + project.approval->name;
    return text + ". This job is locked; start a new version from the report to make changes.";
}

}  // namespace kestrova
