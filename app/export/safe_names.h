#pragma once

#include <QString>
#include <optional>

#include "models/datetime.h"
#include "models/project.h"

namespace kestrova {

// Makes a user's text usable as one file or folder name: every run of the characters that
// file systems or archives reject (\ / : * ? " < > | and line feed, carriage return, tab)
// becomes one space, the ends are trimmed, an empty result reads "Untitled", and a longer
// result is cut to 60 UTF-16 code units and trimmed again. Reserved Windows names are not
// guarded against.
QString safeName(const QString& text);

// The export's top folder and the base of its file name: job number and name, whichever are
// not empty, joined with one space, through safeName.
QString projectFolderName(const Project& project);

// The structure's name, or "(unnamed " + its type in lower case + ")" when it has none.
QString structureName(const Structure& structure);

// A date as day/month/year ("05/03/2025"), or "-" for none.
QString d(const std::optional<DateTime>& date);

}  // namespace kestrova
