#include <simdjson.h>

#include <algorithm>

#include "models/json.h"

namespace kestrova {
namespace {

// Bracket depth outside strings, so that the recursive walks below stay shallow.
void checkDepth(std::string_view text) {
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > kMaxJsonDepth)
                throw DocumentError("JSON nested deeper than " + std::to_string(kMaxJsonDepth) +
                                    " levels");
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
}

Json convert(simdjson::dom::element element) {
    using simdjson::dom::element_type;
    switch (element.type()) {
        case element_type::OBJECT: {
            Json object = Json::object();
            auto& members = object.get_ref<Json::object_t&>();
            const simdjson::dom::object fields(element);
            members.reserve(fields.size());  // growing would copy every key: they are const
            for (const auto field : fields) {
                const auto held = std::find_if(members.begin(), members.end(), [&](const auto& m) {
                    return m.first == field.key;
                });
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
        case element_type::STRING: return Json(std::string(std::string_view(element)));
        case element_type::INT64: return Json(std::int64_t(element));
        case element_type::UINT64: return Json(std::uint64_t(element));
        case element_type::DOUBLE: return Json(double(element));
        case element_type::BOOL: return Json(bool(element));
        case element_type::NULL_VALUE: return Json(nullptr);
    }
    return Json();
}

}  // namespace

Json parseJson(std::string_view text) {
    checkDepth(text);
    // The fast parser reads what nearly every document is; anything it refuses (malformed text,
    // integers beyond 64 bits) goes to the reference parser, whose result or error stands.
    thread_local simdjson::dom::parser parser;
    simdjson::dom::element root;
    if (parser.parse(text.data(), text.size()).get(root) == simdjson::SUCCESS) return convert(root);
    try {
        return Json::parse(text.begin(), text.end());
    } catch (const Json::exception& e) {
        throw DocumentError(e.what());
    }
}

}  // namespace kestrova
