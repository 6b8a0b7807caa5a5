#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "models/datetime.h"
#include "models/project.h"

namespace kestrova {

// The job details as the project screen shows them, in order: each a text field of the
// project with its label and line count, except the inspection date.
struct JobField {
    QString label;
    // The most lines the field grows to.
    int lines = 1;
    // The project's text; null for the date.
    QString Project::*text = nullptr;
};

const std::vector<JobField>& jobFields();

// The visit date in the medium form, or "Not set".
QString visitDateText(const Project& project);
// What the closed job details show: client, site and visit date, the empty ones left out.
QString jobSummary(const Project& project);

}  // namespace kestrova
