#pragma once

#include <simdjson.h>

#include <optional>
#include <string_view>

#include "models/json_read.h"

namespace kestrova::jsonread {

// A value of the fast parser's document, read in place by the reading rules; empty stands
// for null and for a missing member. It lives until the next parse on the same thread.
struct DomValue {
    std::optional<simdjson::dom::element> element;
};

Kind kindOf(const DomValue& value);
inline std::string_view textOf(const DomValue& value) {
    return std::string_view(*value.element);
}
inline bool booleanOf(const DomValue& value) {
    return bool(*value.element);
}
inline std::int64_t integerOf(const DomValue& value) {
    return std::int64_t(*value.element);
}
inline std::uint64_t unsignedOf(const DomValue& value) {
    return std::uint64_t(*value.element);
}
inline double realOf(const DomValue& value) {
    return double(*value.element);
}
// The member of an object (the last one of a repeated key), or null.
DomValue member(const DomValue& object, const char* key);
template <typename F>
void forEachElement(const DomValue& list, F&& f) {
    for (const simdjson::dom::element element : simdjson::dom::array(*list.element))
        f(DomValue{element});
}
// The value as a Json tree of its own.
Json toJson(const DomValue& value);

// Parses text with the fast parser: its root, or none when the fast parser refuses the text
// (malformed text, integers beyond 64 bits), which the reference parser then decides.
// DocumentError when it is nested deeper than kMaxJsonDepth.
std::optional<DomValue> parseDom(std::string_view text);

// A value as compact JSON text that fromCompactText reads back to the very tree toJson makes
// of it, in less memory than the tree; empty for null.
std::string compactText(const DomValue& value);
Json fromCompactText(std::string_view text);

// The reference parser; DocumentError when the text is not JSON or nested too deep.
Json parseReference(std::string_view text);

}  // namespace kestrova::jsonread
