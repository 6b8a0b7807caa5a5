#include "models/json_read.h"

#include <cmath>
#include <limits>

#include "models/number_text.h"

namespace kestrova::jsonread {
namespace {

const char* typeName(const Json& value) {
    switch (value.type()) {
        case Json::value_t::string:
            return "a text";
        case Json::value_t::boolean:
            return "a boolean";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
        case Json::value_t::number_float:
            return "a number";
        case Json::value_t::array:
            return "a list";
        case Json::value_t::object:
            return "an object";
        default:
            return "null";
    }
}

[[noreturn]] void mistyped(const char* key, const char* expected, const Json& value) {
    throw DocumentError(std::string("\"") + key + "\" should be " + expected + " but is " +
                        typeName(value));
}

int truncateToInt(double value) {
    const double t = std::trunc(value);
    if (t >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (t <= static_cast<double>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return static_cast<int>(t);
}

}  // namespace

const Json& member(const Json& object, const char* key) {
    static const Json kNull;
    if (!object.is_object()) return kNull;
    const auto it = object.find(key);
    return it == object.end() ? kNull : *it;
}

QString text(const Json& object, const char* key, const QString& fallback) {
    const Json& value = member(object, key);
    if (value.is_null()) return fallback;
    if (!value.is_string()) mistyped(key, "a text", value);
    return QString::fromStdString(value.get_ref<const std::string&>());
}

std::optional<QString> nullableText(const Json& object, const char* key) {
    const Json& value = member(object, key);
    if (value.is_null()) return std::nullopt;
    if (!value.is_string()) mistyped(key, "a text", value);
    return QString::fromStdString(value.get_ref<const std::string&>());
}

bool boolean(const Json& object, const char* key) {
    const Json& value = member(object, key);
    if (value.is_null()) return false;
    if (!value.is_boolean()) mistyped(key, "a boolean", value);
    return value.get<bool>();
}

std::optional<int> nullableInteger(const Json& object, const char* key) {
    const Json& value = member(object, key);
    if (value.is_null()) return std::nullopt;
    if (value.is_number_integer()) {
        const auto v = value.is_number_unsigned() ? static_cast<double>(value.get<std::uint64_t>())
                                                  : static_cast<double>(value.get<std::int64_t>());
        return truncateToInt(v);
    }
    if (!value.is_number()) mistyped(key, "a number", value);
    return truncateToInt(value.get<double>());
}

int integer(const Json& object, const char* key) {
    return nullableInteger(object, key).value_or(1);
}

std::optional<double> nullableNumber(const Json& object, const char* key) {
    const Json& value = member(object, key);
    if (value.is_null()) return std::nullopt;
    if (!value.is_number()) mistyped(key, "a number", value);
    return value.get<double>();
}

DateTime date(const Json& object, const char* key) {
    const Json& value = member(object, key);
    if (value.is_string()) {
        if (auto parsed =
                DateTime::parse(QString::fromStdString(value.get_ref<const std::string&>())))
            return *parsed;
    }
    return DateTime::now();
}

std::optional<DateTime> nullableDate(const Json& object, const char* key) {
    if (member(object, key).is_null()) return std::nullopt;
    return date(object, key);
}

Json map(const Json& value) {
    return value.is_object() ? value : Json::object();
}

std::vector<const Json*> list(const Json& object, const char* key) {
    static const Json kEmptyObject = Json::object();
    const Json& value = member(object, key);
    std::vector<const Json*> out;
    if (!value.is_array()) return out;
    out.reserve(value.size());
    for (const Json& element : value) out.push_back(element.is_object() ? &element : &kEmptyObject);
    return out;
}

QStringList strings(const Json& object, const char* key) {
    const Json& value = member(object, key);
    QStringList out;
    if (!value.is_array()) return out;
    out.reserve(static_cast<qsizetype>(value.size()));
    for (const Json& element : value) out.append(plainText(element));
    return out;
}

QString plainText(const Json& value) {
    switch (value.type()) {
        case Json::value_t::string:
            return QString::fromStdString(value.get_ref<const std::string&>());
        case Json::value_t::null:
            return QStringLiteral("null");
        case Json::value_t::boolean:
            return value.get<bool>() ? "true" : "false";
        case Json::value_t::number_integer:
            return QString::number(value.get<std::int64_t>());
        case Json::value_t::number_unsigned:
            return QString::number(value.get<std::uint64_t>());
        case Json::value_t::number_float:
            return plainNumberText(value.get<double>());
        default:
            return QString::fromStdString(
                value.dump(-1, ' ', false, Json::error_handler_t::replace));
    }
}

}  // namespace kestrova::jsonread

namespace kestrova::jsonwrite {

Json strings(const QStringList& values) {
    Json out = Json::array();
    for (const QString& v : values) out.push_back(v.toStdString());
    return out;
}

}  // namespace kestrova::jsonwrite

