/*
 * Formats a double as plain decimal text from its shortest round-trip digits, switching to
 * exponent form for very large or very small magnitudes.
 */
#include "models/number_text.h"

#include <charconv>
#include <cmath>
#include <string>

namespace kestrova {

QString plainNumberText(double value) {
    // Special values get fixed spellings, and zero keeps its sign, because the digit logic below
    // needs a finite non-zero value.
    if (std::isnan(value)) return QStringLiteral("NaN");
    if (std::isinf(value))
        return value < 0 ? QStringLiteral("-Infinity") : QStringLiteral("Infinity");
    if (value == 0) return std::signbit(value) ? QStringLiteral("-0.0") : QStringLiteral("0.0");

    // Shortest round-trip digits and their decimal exponent.
    char buf[64];
    // Scientific form with no precision gives the shortest digits that read back to the same
    // double; e.g. 1234.5 gives "1.2345e+03", so digits is 12345 and exponent is 3.
    const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
    std::string sci(buf, res.ptr);
    const auto ePos = sci.find('e');
    const int exponent = std::stoi(sci.substr(ePos + 1));
    std::string mantissa = sci.substr(0, ePos);
    const bool negative = mantissa.front() == '-';
    if (negative) mantissa.erase(0, 1);
    std::string digits;
    for (char ch : mantissa)
        if (ch != '.') digits += ch;

    const double magnitude = std::fabs(value);
    // Built by appending only: prepending to a std::string trips a false -Wrestrict in GCC 12.
    std::string out = negative ? "-" : "";
    // Outside [1e-6, 1e21) the exponent form is kept; e.g. 1e21 gives "1e+21".
    if (magnitude >= 1e21 || magnitude < 1e-6) {
        out += digits.front();
        if (digits.size() > 1) {
            out += '.';
            out.append(digits, 1);
        }
        out += exponent < 0 ? "e-" : "e+";
        out += std::to_string(std::abs(exponent));
    } else if (exponent < 0) {
        out += "0.";
        out.append(static_cast<size_t>(-exponent - 1), '0');
        out += digits;
    } else {
        const auto intLen = static_cast<size_t>(exponent) + 1;
        // E.g. 1200 (digits 12, exponent 3) is padded to "1200.0", while 1234.5 is split after
        // four digits into "1234.5".
        if (digits.size() <= intLen) {
            out += digits;
            out.append(intLen - digits.size(), '0');
            out += ".0";
        } else {
            out.append(digits, 0, intLen);
            out += '.';
            out.append(digits, intLen);
        }
    }
    return QString::fromStdString(out);
}

}  // namespace kestrova
