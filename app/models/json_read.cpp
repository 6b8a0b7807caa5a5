/*
 * Implements the Json-tree side of the reading rules. kindOf maps the parser's value types onto
 * Kind, and member looks up a key, so the header's templates can read a Json tree exactly as they
 * read other value forms. kindName and mistyped build the error raised for a wrongly typed field.
 * list reads an array as pointers into the tree, and jsonwrite::strings writes texts back as a
 * JSON array.
 */
#include "models/json_read.h"

namespace kestrova::jsonread {

Kind kindOf(const Json& value) {
    // Any type not listed here reads as Kind::null, so the reading rules treat it as missing
    // rather than mistyped.
    switch (value.type()) {
        case Json::value_t::string:
            return Kind::text;
        case Json::value_t::boolean:
            return Kind::boolean;
        case Json::value_t::number_integer:
            return Kind::integer;
        case Json::value_t::number_unsigned:
            return Kind::unsignedInteger;
        case Json::value_t::number_float:
            return Kind::real;
        case Json::value_t::array:
            return Kind::list;
        case Json::value_t::object:
            return Kind::object;
        default:
            return Kind::null;
    }
}

const Json& member(const Json& object, const char* key) {
    // A function-local static, so the returned reference stays valid after the call; a non-object
    // and a missing key both give this null.
    static const Json kNull;
    if (!object.is_object()) return kNull;
    const auto it = object.find(key);
    return it == object.end() ? kNull : *it;
}

const char* kindName(Kind kind) {
    switch (kind) {
        case Kind::text:
            return "a text";
        case Kind::boolean:
            return "a boolean";
        case Kind::integer:
        // The three number kinds share one name, so an error reads "a number" however the value
        // was stored.
        case Kind::unsignedInteger:
        case Kind::real:
            return "a number";
        case Kind::list:
            return "a list";
        case Kind::object:
            return "an object";
        case Kind::null:
            break;
    }
    return "null";
}

void mistyped(const char* key, const char* expected, Kind found) {
    // E.g. key "size", expected "a text", found Kind::list gives: "size" should be a text but is a
    // list.
    throw DocumentError(std::string("\"") + key + "\" should be " + expected + " but is " +
                        kindName(found));
}

int truncateToInt(double value) {
    // Clamping is done on the truncated double before the cast, because a cast out of int's range
    // has no defined result; e.g. 3e10 gives INT_MAX and -2.7 gives -2.
    const double t = std::trunc(value);
    if (t >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (t <= static_cast<double>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return static_cast<int>(t);
}

std::vector<const Json*> list(const Json& object, const char* key) {
    // Non-object elements point at this static empty object, so callers get a valid pointer whose
    // every field reads as missing.
    static const Json kEmptyObject = Json::object();
    const Json& value = member(object, key);
    std::vector<const Json*> out;
    // A missing key, null or any non-array gives an empty vector.
    if (!value.is_array()) return out;
    out.reserve(value.size());
    for (const Json& element : value) out.push_back(element.is_object() ? &element : &kEmptyObject);
    return out;
}

}  // namespace kestrova::jsonread

namespace kestrova::jsonwrite {

Json strings(const QStringList& values) {
    Json out = Json::array();
    for (const QString& v : values) out.push_back(v.toStdString());
    return out;
}

}  // namespace kestrova::jsonwrite
