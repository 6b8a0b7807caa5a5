#pragma once

#include <QString>
#include <optional>
#include <string_view>

#include "models/json.h"

namespace kestrova {

// The one number format for display: exactly dp decimals (0 to 100), rounded on the exact
// binary value with an exact half going away from zero, then trailing zeros and a bare point
// removed (12.50 gives "12.5", 12.00 "12"; 100 keeps its zeros). A value that rounds to zero
// shows "0", never "-0". None gives "-".
// Magnitudes of 1e21 and above, where fixed decimals stop being meaningful, give the shortest
// text that reads back as the same number, in exponent form ("1e+21", "-2.5e+22"); dp is not
// applied and no zeros are removed, so "1.5e+30" keeps its exponent whole. Infinities and NaN
// give "Infinity", "-Infinity" and "NaN".
QString fmt(std::optional<double> x, int dp = 2);

// A decimal number in text: optional sign, digits with an optional point and fraction, an
// optional exponent, blanks around it ignored. None for anything else (hexadecimal, "inf",
// "nan", empty text) and for values beyond the range of a double.
std::optional<double> parseNumber(std::string_view text);

// A stored number as it is, or a stored text parsed by parseNumber; none for anything else.
std::optional<double> numberValue(const Json& stored);

// The plain text of a stored value: a text is itself; a number is the shortest text that
// reads back as the same double, with ".0" after a whole number (integers are read as
// doubles, so 2 and 2.0 both give "2.0"); a boolean is "true" or "false". Null, lists and
// objects have no plain text and give "", so they count as unanswered.
QString valueText(const Json& stored);
// Whether valueText would be empty, without making it.
bool textIsEmpty(const Json& stored);
// Whether valueText would be empty after trimming blanks, without making it.
bool textIsBlank(const Json& stored);

// "Yes", "No" and "N/A" for "Y", "N" and "NA"; the plain text of any other value.
QString answerText(const Json& stored);

}  // namespace kestrova
