#pragma once

#include <QString>
#include <QStringList>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "models/datetime.h"
#include "models/json.h"
#include "models/number_text.h"

// The reading rules shared by every record: tolerant of what is missing (a missing key or
// null gives the default), strict about what is mistyped (a text, boolean or number field
// holding another JSON type raises DocumentError).
//
// The rules read any value form that offers the access functions below: a parsed Json tree,
// or the fast parser's document read in place (models/dom_value.h), which spares building a
// tree for the parts of a document that become plain record fields.
namespace kestrova::jsonread {

enum class Kind { null, text, boolean, integer, unsignedInteger, real, list, object };

// Access to a Json tree.
Kind kindOf(const Json& value);
inline std::string_view textOf(const Json& value) {
    return value.get_ref<const std::string&>();
}
inline bool booleanOf(const Json& value) {
    return value.get<bool>();
}
inline std::int64_t integerOf(const Json& value) {
    return value.get<std::int64_t>();
}
inline std::uint64_t unsignedOf(const Json& value) {
    return value.get<std::uint64_t>();
}
inline double realOf(const Json& value) {
    return value.get<double>();
}
// The member of an object, or null when the object lacks it.
const Json& member(const Json& object, const char* key);
template <typename F>
void forEachElement(const Json& list, F&& f) {
    for (const Json& element : list) f(element);
}
// The value as a Json tree of its own.
inline Json toJson(const Json& value) {
    return value;
}

// The name of a kind in error messages ("a text", "a number" …).
const char* kindName(Kind kind);
[[noreturn]] void mistyped(const char* key, const char* expected, Kind found);
// Truncated toward zero and clamped to the int range.
int truncateToInt(double value);

template <typename V>
bool isNull(const V& value) {
    return kindOf(value) == Kind::null;
}

// The text rule over a member already looked up; key names it in the error.
template <typename V>
QString textValue(const V& value, const char* key, const QString& fallback = {}) {
    const Kind kind = kindOf(value);
    if (kind == Kind::null) return fallback;
    if (kind != Kind::text) mistyped(key, "a text", kind);
    const std::string_view utf8 = textOf(value);
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

template <typename V>
QString text(const V& object, const char* key, const QString& fallback = {}) {
    return textValue(member(object, key), key, fallback);
}

template <typename V>
std::optional<QString> nullableText(const V& object, const char* key) {
    decltype(auto) value = member(object, key);
    if (isNull(value)) return std::nullopt;
    return textValue(value, key);
}

template <typename V>
bool boolean(const V& object, const char* key) {
    decltype(auto) value = member(object, key);
    const Kind kind = kindOf(value);
    if (kind == Kind::null) return false;
    if (kind != Kind::boolean) mistyped(key, "a boolean", kind);
    return booleanOf(value);
}

template <typename V>
std::optional<double> nullableNumber(const V& object, const char* key) {
    decltype(auto) value = member(object, key);
    switch (kindOf(value)) {
        case Kind::null:
            return std::nullopt;
        case Kind::integer:
            return static_cast<double>(integerOf(value));
        case Kind::unsignedInteger:
            return static_cast<double>(unsignedOf(value));
        case Kind::real:
            return realOf(value);
        default:
            mistyped(key, "a number", kindOf(value));
    }
}

// Truncated toward zero and clamped to the int range; none when null or missing.
template <typename V>
std::optional<int> nullableInteger(const V& object, const char* key) {
    const std::optional<double> number = nullableNumber(object, key);
    if (!number) return std::nullopt;
    return truncateToInt(*number);
}

// As nullableInteger; null or missing gives 1.
template <typename V>
int integer(const V& object, const char* key) {
    return nullableInteger(object, key).value_or(1);
}

// The date rule: a readable ISO 8601 text gives that time, anything else the current time.
template <typename V>
DateTime dateValue(const V& value) {
    if (kindOf(value) == Kind::text) {
        const std::string_view utf8 = textOf(value);
        if (auto parsed = DateTime::parse(
                QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()))))
            return *parsed;
    }
    return DateTime::now();
}

template <typename V>
DateTime date(const V& object, const char* key) {
    return dateValue(member(object, key));
}

// A present, non-null member read by the date rule; none otherwise.
template <typename V>
std::optional<DateTime> nullableDate(const V& object, const char* key) {
    decltype(auto) value = member(object, key);
    if (isNull(value)) return std::nullopt;
    return dateValue(value);
}

// The map rule: an object is kept as it is, anything else gives an empty object.
template <typename V>
Json map(const V& value) {
    return kindOf(value) == Kind::object ? toJson(value) : Json::object();
}

// The list rule: an array's elements, each through the map rule (an element that is not an
// object reads as an empty object, here a null value, which every rule reads as empty);
// anything else gives none.
template <typename V, typename F>
void forEachListed(const V& object, const char* key, F&& f) {
    decltype(auto) value = member(object, key);
    if (kindOf(value) != Kind::list) return;
    forEachElement(value, [&](const auto& element) {
        if (kindOf(element) == Kind::object)
            f(element);
        else
            f(std::decay_t<decltype(element)>());
    });
}

// The list rule over a Json tree, as pointers to the elements (not copied).
std::vector<const Json*> list(const Json& object, const char* key);

// The plain text of any JSON value: a text as it is, a number in its decimal form, null as
// "null", true and false; objects and arrays as compact JSON.
template <typename V>
QString plainText(const V& value) {
    switch (kindOf(value)) {
        case Kind::text: {
            const std::string_view utf8 = textOf(value);
            return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
        }
        case Kind::null:
            return QStringLiteral("null");
        case Kind::boolean:
            return booleanOf(value) ? "true" : "false";
        case Kind::integer:
            return QString::number(integerOf(value));
        case Kind::unsignedInteger:
            return QString::number(unsignedOf(value));
        case Kind::real:
            return plainNumberText(realOf(value));
        default:
            return QString::fromStdString(
                toJson(value).dump(-1, ' ', false, Json::error_handler_t::replace));
    }
}

// The strings rule: an array's elements turned into text; anything else gives none.
template <typename V>
QStringList strings(const V& object, const char* key) {
    decltype(auto) value = member(object, key);
    QStringList out;
    if (kindOf(value) != Kind::list) return out;
    forEachElement(value, [&](const auto& element) { out.append(plainText(element)); });
    return out;
}

// An enum value by its name among names (in declaration order); fallback otherwise.
template <typename Enum, size_t N, typename V>
Enum enumByName(const V& object, const char* key, const char* const (&names)[N], Enum fallback) {
    decltype(auto) value = member(object, key);
    if (kindOf(value) != Kind::text) return fallback;
    const std::string_view name = textOf(value);
    for (size_t i = 0; i < N; ++i)
        if (name == names[i]) return static_cast<Enum>(i);
    return fallback;
}

}  // namespace kestrova::jsonread

namespace kestrova::jsonwrite {

inline Json text(const QString& value) {
    return value.toStdString();
}
inline Json nullableText(const std::optional<QString>& value) {
    return value ? Json(value->toStdString()) : Json(nullptr);
}
inline Json nullableNumber(const std::optional<double>& value) {
    return value ? Json(*value) : Json(nullptr);
}
Json strings(const QStringList& values);

}  // namespace kestrova::jsonwrite
