#pragma once

#include <stdexcept>

namespace kestrova {

// The report could not be made: a font that cannot be read, a PDF that cannot be written.
class ReportError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

}  // namespace kestrova
