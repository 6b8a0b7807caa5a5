#pragma once

#include <QString>
#include <stdexcept>

namespace kestrova {

// A file that could not be moved to where the user chose; the message names the place and the
// system's reason.
class FileMoveError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Puts the file `from` at `to`, replacing what is there: renamed where the file system allows
// (a large file is not copied), otherwise copied into a temporary file beside `to` that then
// replaces it. On failure `to` is left as it was. Blocks; `from` is left for the caller.
void moveFileReplacing(const QString& from, const QString& to);

}  // namespace kestrova
