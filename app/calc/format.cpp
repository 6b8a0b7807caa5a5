/*
 * Formats numbers for display and parses numbers from text, and gives the plain text of stored
 * JSON answers. fmt prints fixed decimals with std::to_chars and trims the zeros, after first
 * nudging an exact half away from zero. parseNumber trims blanks, checks a strict decimal grammar
 * and only then converts with from_chars. The stored-value helpers switch on the JSON type, and
 * textIsEmpty and textIsBlank give valueText's answer without building a QString.
 */
#include "calc/format.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

#include "models/number_text.h"

namespace kestrova {
namespace {

// Whether x lies exactly halfway between two multiples of 10^-dp. Writing x = M * 2^E with an
// integer M, 2 * x * 10^dp = M * 5^dp * 2^(E + 1 + dp) is an odd integer exactly when the
// power of two cancels the trailing zero bits of M and no more.
bool isExactHalf(double x, int dp) {
    // Zero is never a half, and its mantissa of 0 would make countr_zero meaningless.
    if (x == 0) return false;
    int exponent = 0;
    const double fraction = std::frexp(std::fabs(x), &exponent);
    // frexp gives a fraction in [0.5, 1), and scaling it by 2^53 gives the whole integer mantissa
    // M with x = M * 2^(exponent - 53). For example, 0.125 at dp 2 gives exponent -2 and M = 2^52
    // with 52 trailing zeros, and 52 - 55 + 1 + 2 = 0, so 0.125 is a half at two decimals.
    const auto mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
    const int trailingZeros = std::countr_zero(mantissa);
    return trailingZeros + (exponent - 53) + 1 + dp == 0;
}

bool isAsciiSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

std::string_view trimAscii(std::string_view s) {
    while (!s.empty() && isAsciiSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && isAsciiSpace(s.back())) s.remove_suffix(1);
    return s;
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// The decimal grammar alone: [+-] digits [. digits] [e [+-] digits], with digits on at least
// one side of the point.
bool isDecimal(std::string_view s) {
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    std::size_t digits = 0;
    while (i < s.size() && isDigit(s[i])) ++i, ++digits;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && isDigit(s[i])) ++i, ++digits;
    }
    // A lone sign, a lone point or empty text has no digits and fails here.
    if (digits == 0) return false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
        std::size_t expDigits = 0;
        while (i < s.size() && isDigit(s[i])) ++i, ++expDigits;
        // An exponent marker needs digits, so "1e" and "1e+" fail.
        if (expDigits == 0) return false;
    }
    // Anything left over fails: "1.5x" fails, and so does "0x1A", which stops after its "0".
    return i == s.size();
}

std::optional<double> parseTrimmed(std::string_view s) {
    if (!isDecimal(s)) return std::nullopt;
    // from_chars takes no leading plus, so the plus is dropped once the grammar has passed.
    if (s.front() == '+') s.remove_prefix(1);
    double value = 0;
    const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
    // A value out of a double's range, such as "1e400", gives result_out_of_range and so none.
    if (error != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return value;
}

bool isNonAscii(char c) {
    return static_cast<unsigned char>(c) >= 0x80;
}

}  // namespace

QString fmt(std::optional<double> x, int dp) {
    if (!x) return QStringLiteral("-");
    double value = *x;
    // Non-finite values and magnitudes of 1e21 and above skip fixed printing and go to
    // plainNumberText.
    if (!std::isfinite(value) || std::fabs(value) >= 1e21) return plainNumberText(value);
    // Below 1e21 the integer part has at most 21 digits, so a sign, the point and 100 decimals fit
    // the 160-byte buffer. For example, 2.5 at dp 0 is an exact half and is nudged just above 2.5,
    // so it prints "3" rather than "2".
    dp = std::clamp(dp, 0, 100);
    // Fixed printing rounds an exact half to even; one step away from zero makes it round up.
    if (isExactHalf(value, dp))
        value =
            std::nextafter(value, std::copysign(std::numeric_limits<double>::infinity(), value));
    char buf[160];
    const auto written = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, dp);
    std::string_view text(buf, static_cast<std::size_t>(written.ptr - buf));
    // Zeros are trimmed only after a point, so 100 at dp 0 keeps its zeros, while 12.50 becomes
    // "12.5".
    if (text.find('.') != std::string_view::npos) {
        while (text.back() == '0') text.remove_suffix(1);
        if (text.back() == '.') text.remove_suffix(1);
    }
    // For example, -0.001 at two decimals prints "-0.00", which trims to "-0" and is shown as "0".
    if (text == "-0") text = "0";
    // Fixed output is ASCII only, so reading it as Latin-1 is exact.
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

std::optional<double> parseNumber(std::string_view text) {
    const std::string_view s = trimAscii(text);
    if (s.empty()) return std::nullopt;
    // Only a non-ASCII first or last byte sends the text through QString, so plain ASCII input
    // skips that conversion.
    if (isNonAscii(s.front()) || isNonAscii(s.back())) {
        // Blanks beyond ASCII (such as a no-break space) around the number.
        const QByteArray trimmed =
            QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())).trimmed().toUtf8();
        return parseTrimmed(trimAscii(
            std::string_view(trimmed.constData(), static_cast<std::size_t>(trimmed.size()))));
    }
    return parseTrimmed(s);
}

std::optional<double> numberValue(const Json& stored) {
    // get<double> also turns stored integers into doubles.
    if (stored.is_number()) return stored.get<double>();
    if (stored.is_string()) return parseNumber(stored.get_ref<const std::string&>());
    return std::nullopt;
}

QString valueText(const Json& stored) {
    switch (stored.type()) {
        case Json::value_t::string:
            return QString::fromStdString(stored.get_ref<const std::string&>());
        case Json::value_t::number_float:
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
            return plainNumberText(stored.get<double>());
        case Json::value_t::boolean:
            return stored.get<bool>() ? QStringLiteral("true") : QStringLiteral("false");
        default:
            return {};
    }
}

bool textIsEmpty(const Json& stored) {
    if (stored.is_string()) return stored.get_ref<const std::string&>().empty();
    // Null, arrays and objects count as empty, while numbers and booleans always have text.
    return !stored.is_number() && !stored.is_boolean();
}

bool textIsBlank(const Json& stored) {
    if (!stored.is_string()) return textIsEmpty(stored);
    const std::string& s = stored.get_ref<const std::string&>();
    // A non-ASCII byte may belong to a Unicode blank, so such strings are settled by
    // QString::trimmed after the scan; any visible ASCII character ends the check at once.
    bool nonAscii = false;
    for (const char c : s) {
        if (isNonAscii(c))
            nonAscii = true;
        else if (!isAsciiSpace(c))
            return false;
    }
    return !nonAscii || QString::fromStdString(s).trimmed().isEmpty();
}

QString answerText(const Json& stored) {
    if (stored.is_string()) {
        const std::string& s = stored.get_ref<const std::string&>();
        // Only these exact codes are mapped, so "y" or "Yes" pass through valueText unchanged.
        if (s == "Y") return QStringLiteral("Yes");
        if (s == "N") return QStringLiteral("No");
        if (s == "NA") return QStringLiteral("N/A");
    }
    return valueText(stored);
}

}  // namespace kestrova
