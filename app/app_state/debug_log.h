#pragma once

#include <QString>

namespace kestrova {

// The debug log: every line goes to the standard error stream and, once a file is set, is
// appended to it with a time stamp. A file over 1 MB is moved to <file>.1 when set.
namespace debugLog {

void setFile(const QString& path);
void write(const QString& line);

}  // namespace debugLog
}  // namespace kestrova
