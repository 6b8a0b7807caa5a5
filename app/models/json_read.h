#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "models/datetime.h"
#include "models/json.h"

// The reading rules shared by every record: tolerant of what is missing (a missing key or
// null gives the default), strict about what is mistyped (a text, boolean or number field
// holding another JSON type raises DocumentError).
namespace kestrova::jsonread {

// The member of an object, or null when the object lacks it.
const Json& member(const Json& object, const char* key);

QString text(const Json& object, const char* key, const QString& fallback = {});
std::optional<QString> nullableText(const Json& object, const char* key);
bool boolean(const Json& object, const char* key);
// Truncated toward zero and clamped to the int range; null or missing gives 1.
int integer(const Json& object, const char* key);
std::optional<int> nullableInteger(const Json& object, const char* key);
std::optional<double> nullableNumber(const Json& object, const char* key);
// The date rule: a readable ISO 8601 text gives that time, anything else the current time.
DateTime date(const Json& object, const char* key);
// A present, non-null member read by the date rule; none otherwise.
std::optional<DateTime> nullableDate(const Json& object, const char* key);
// The map rule: an object is kept as it is, anything else gives an empty object.
Json map(const Json& value);
// The list rule: an array's elements, each through the map rule (an element that is not an
// object reads as an empty object); anything else gives none. The elements are not copied.
std::vector<const Json*> list(const Json& object, const char* key);
// The strings rule: an array's elements turned into text; anything else gives none.
QStringList strings(const Json& object, const char* key);

// The plain text of any JSON value: a text as it is, a number in its decimal form, null as
// "null", true and false; objects and arrays as compact JSON.
QString plainText(const Json& value);

// An enum value by its name among names (in declaration order); fallback otherwise.
template <typename Enum, size_t N>
Enum enumByName(const Json& object, const char* key, const char* const (&names)[N], Enum fallback) {
    const Json& value = member(object, key);
    if (!value.is_string()) return fallback;
    const auto& name = value.get_ref<const std::string&>();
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
