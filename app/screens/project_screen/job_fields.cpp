/*
 * Holds the fixed table of job detail fields that the project screen shows, along with the texts
 * built from a job's client, site and visit date.
 */
#include "job_fields.h"

#include <QDate>
#include <QLocale>
#include <QStringList>

#include "widgets/display_texts.h"

namespace kestrova {

const std::vector<JobField>& jobFields() {
    // The table is built once, on the first call. Its order is the display order. The inspection
    // date has no `QString` member, so it is shown through `visitDateText`.
    static const std::vector<JobField> fields = {
        {"Project name", 1, &Project::name},
        {"Job number", 1, &Project::jobNumber},
        {"Client", 1, &Project::client},
        {"Site address", 1, &Project::site},
        {"Engineer", 1, &Project::engineer},
        {"Inspection date", 1, nullptr},
        {"Weather", 1, &Project::weather},
        {"Equipment (serials, calibration dates)", 4, &Project::equipment},
        {"Site notes", 4, &Project::notes},
    };
    return fields;
}

QString visitDateText(const Project& project) {
    return project.visitDate ? mediumDate(*project.visitDate) : QStringLiteral("Not set");
}

QString jobSummary(const Project& project) {
    // For example, a client "A", an empty site and a set date give "A · <date>". Leaving
    // everything empty gives an empty string.
    QStringList parts;
    if (!project.client.isEmpty()) parts.append(project.client);
    if (!project.site.isEmpty()) parts.append(project.site);
    if (project.visitDate) parts.append(mediumDate(*project.visitDate));
    return parts.join(QStringLiteral(" · "));
}

}  // namespace kestrova
