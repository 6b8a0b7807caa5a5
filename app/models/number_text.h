#pragma once

#include <QString>

namespace kestrova {

// The plain text form of a stored real number: the shortest text that reads back as the
// same double, ".0" after a whole number, and exponent form ("1e+21", "1.5e-7") for
// magnitudes of 1e21 and above or below 1e-6. Non-finite values read "NaN", "Infinity".
QString plainNumberText(double value);

}  // namespace kestrova
