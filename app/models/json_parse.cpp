/*
 * Reads JSON text into the Json tree, preferring a reusable per-thread fast parser and falling
 * back to the reference parser for text it refuses. Both paths hold the depth limit: the fast
 * parser enforces it itself and parseDom raises DocumentError on it, while checkDepth scans
 * brackets before the reference parser runs. Fast-parser values are read in place as DomValue,
 * copied into Json on demand by convert, or written as compact text by appendCompact, which
 * fromCompactText turns back into the same tree.
 */
#include <algorithm>
#include <charconv>
#include <cstdio>

#include "models/dom_value.h"
#include "models/json.h"

namespace kestrova {
namespace jsonread {
namespace {

[[noreturn]] void tooDeep() {
    throw DocumentError("JSON nested deeper than " + std::to_string(kMaxJsonDepth) + " levels");
}

// Bracket depth outside strings, so that the reference parser's tree stays shallow.
void checkDepth(std::string_view text) {
    // Running count of open lists and objects, compared with kMaxJsonDepth at each opening.
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // A backslash skips the escaped character, so an escaped quote does not end the string
            // and brackets inside strings never count.
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // The fast parser's rule: an empty list or object may sit one level deeper.
            const std::size_t next = text.find_first_not_of(" \t\r\n", i + 1);
            // An opening bracket whose next non-blank character closes it is empty and gets one
            // extra level, so with a limit of kMaxJsonDepth an empty list may sit at the level
            // just past it.
            const bool empty =
                next != std::string_view::npos && text[next] == (c == '[' ? ']' : '}');
            if (++depth > kMaxJsonDepth + (empty ? 1 : 0)) tooDeep();
        } else if (c == ']' || c == '}') {
            // Unbalanced closings are not refused here; the parser that follows decides whether
            // the text is JSON.
            --depth;
        }
    }
}

// Copies a fast-parser element into an owned Json tree recursively, keeping the key order of the
// text.
Json convert(simdjson::dom::element element) {
    using simdjson::dom::element_type;
    switch (element.type()) {
        case element_type::OBJECT: {
            Json object = Json::object();
            auto& members = object.get_ref<Json::object_t&>();
            const simdjson::dom::object fields(element);
            members.reserve(fields.size());  // growing would copy every key: they are const
            for (const auto field : fields) {
                // Looks the key up among members already added; a repeated key keeps the place of
                // its first appearance but takes the later value.
                const auto held = std::find_if(members.begin(), members.end(),
                                               [&](const auto& m) { return m.first == field.key; });
                // New keys go straight into the underlying vector, since the search above already
                // showed the key is absent.
                if (held != members.end())
                    held->second = convert(field.value);  // a repeated key: the last value wins
                else
                    members.Container::emplace_back(std::string(field.key), convert(field.value));
            }
            return object;
        }
        case element_type::ARRAY: {
            Json array = Json::array();
            const simdjson::dom::array items(element);
            array.get_ref<Json::array_t&>().reserve(items.size());
            for (const auto item : items) array.push_back(convert(item));
            return array;
        }
        case element_type::STRING:
            return Json(std::string(std::string_view(element)));
        case element_type::INT64:
            return Json(std::int64_t(element));
        case element_type::UINT64:
            return Json(std::uint64_t(element));
        case element_type::DOUBLE:
            return Json(double(element));
        case element_type::BOOL:
            return Json(bool(element));
        case element_type::NULL_VALUE:
            return Json(nullptr);
    }
    // Reached only for a type the switch does not list, giving null.
    return Json();
}

simdjson::dom::parser& fastParser() {
    // Built once per thread on first use, starting at 64 KiB; a failed allocation raises
    // std::bad_alloc instead of returning a parser that cannot parse.
    thread_local simdjson::dom::parser parser = [] {
        simdjson::dom::parser made;
        // The parser refuses deeper nesting itself (its depth counts one more than the levels
        // of lists and objects that hold values); the capacity grows as documents need.
        if (made.allocate(64 * 1024, kMaxJsonDepth + 1) != simdjson::SUCCESS)
            throw std::bad_alloc();
        return made;
    }();
    return parser;
}

}  // namespace

// Both a missing value and a JSON null report Kind::null.
Kind kindOf(const DomValue& value) {
    using simdjson::dom::element_type;
    if (!value.element) return Kind::null;
    switch (value.element->type()) {
        case element_type::OBJECT:
            return Kind::object;
        case element_type::ARRAY:
            return Kind::list;
        case element_type::STRING:
            return Kind::text;
        case element_type::INT64:
            return Kind::integer;
        case element_type::UINT64:
            return Kind::unsignedInteger;
        case element_type::DOUBLE:
            return Kind::real;
        case element_type::BOOL:
            return Kind::boolean;
        case element_type::NULL_VALUE:
            break;
    }
    return Kind::null;
}

DomValue member(const DomValue& object, const char* key) {
    DomValue found;
    // Anything other than an object has no members and gives an empty value.
    if (kindOf(object) != Kind::object) return found;
    const std::string_view wanted(key);
    // The scan runs through every field, so the last of a repeated key wins, as in convert.
    for (const auto field : simdjson::dom::object(*object.element))
        if (field.key == wanted) found.element = field.value;
    // A null member becomes empty, so null and an absent key read alike.
    if (found.element && found.element->is_null()) found.element.reset();
    return found;
}

Json toJson(const DomValue& value) {
    return value.element ? convert(*value.element) : Json();
}

std::optional<DomValue> parseDom(std::string_view text) {
    simdjson::dom::element root;
    // The element is read into the thread's shared parser, which the next call on this thread
    // reuses.
    const auto error = fastParser().parse(text.data(), text.size()).get(root);
    // Too deep raises at once; any other refusal returns none so the caller can try the reference
    // parser.
    if (error == simdjson::DEPTH_ERROR) tooDeep();
    if (error != simdjson::SUCCESS) return std::nullopt;
    return DomValue{root};
}

Json parseReference(std::string_view text) {
    // The depth scan runs first so the recursive reference parser never builds a tree past the
    // limit; its parse errors become DocumentError.
    checkDepth(text);
    try {
        return Json::parse(text.begin(), text.end());
    } catch (const Json::exception& e) {
        throw DocumentError(e.what());
    }
}

namespace {

void appendQuoted(std::string& out, std::string_view text) {
    out += '"';
    // Runs of plain characters go in whole; most texts are one run.
    std::size_t plainFrom = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c != '"' && c != '\\') continue;
        out.append(text.data() + plainFrom, i - plainFrom);
        plainFrom = i + 1;
        if (c < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
            out += escaped;
        } else {
            out += '\\';
            out += static_cast<char>(c);
        }
    }
    out.append(text.data() + plainFrom, text.size() - plainFrom);
    out += '"';
}

template <typename Number>
void appendNumber(std::string& out, Number value) {
    char digits[32];
    // std::to_chars writes the shortest form that reads back to the same value; a whole double 2.0
    // comes out as 2, so .0 follows, while 1e+20 already has its e.
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out.append(digits, end);
    // A real number stays one when read back, however whole it is.
    if constexpr (std::is_floating_point_v<Number>)
        if (std::find_if(digits, end, [](char c) { return c == '.' || c == 'e'; }) == end)
            out += ".0";
}

// Writes an element with no spaces, members in document order; repeated keys are all written, and
// reading back through convert keeps the last, as toJson does.
void appendCompact(std::string& out, simdjson::dom::element element) {
    using simdjson::dom::element_type;
    switch (element.type()) {
        case element_type::OBJECT: {
            out += '{';
            bool first = true;
            for (const auto field : simdjson::dom::object(element)) {
                if (!first) out += ',';
                first = false;
                appendQuoted(out, field.key);
                out += ':';
                appendCompact(out, field.value);
            }
            out += '}';
            break;
        }
        case element_type::ARRAY: {
            out += '[';
            bool first = true;
            for (const auto item : simdjson::dom::array(element)) {
                if (!first) out += ',';
                first = false;
                appendCompact(out, item);
            }
            out += ']';
            break;
        }
        case element_type::STRING:
            appendQuoted(out, std::string_view(element));
            break;
        case element_type::INT64:
            appendNumber(out, std::int64_t(element));
            break;
        case element_type::UINT64:
            appendNumber(out, std::uint64_t(element));
            break;
        case element_type::DOUBLE:
            appendNumber(out, double(element));
            break;
        case element_type::BOOL:
            out += bool(element) ? "true" : "false";
            break;
        case element_type::NULL_VALUE:
            out += "null";
            break;
    }
}

}  // namespace

// Builds the whole text in one buffer by walking the element tree recursively.
std::string compactText(const DomValue& value) {
    std::string out;
    out.reserve(256);  // past the short steps of growing
    if (value.element) appendCompact(out, *value.element);
    return out;
}

Json fromCompactText(std::string_view text) {
    // A parser of its own: the answers of a record may be asked for while a document is read
    // in place with the shared one.
    thread_local simdjson::dom::parser parser;
    simdjson::dom::element root;
    // Text this parser refuses goes to the reference parser, whose tree or DocumentError stands,
    // as in parseJson.
    if (parser.parse(text.data(), text.size()).get(root) != simdjson::SUCCESS)
        return parseReference(text);
    return convert(root);
}

}  // namespace jsonread

Json parseJson(std::string_view text) {
    // The fast parser reads what nearly every document is; anything it refuses (malformed text,
    // integers beyond 64 bits) goes to the reference parser, whose result or error stands.
    if (const auto root = jsonread::parseDom(text)) return jsonread::toJson(*root);
    return jsonread::parseReference(text);
}

}  // namespace kestrova
