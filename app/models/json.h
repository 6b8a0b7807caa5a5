#pragma once

#include <QString>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string_view>

namespace kestrova {

// JSON value that keeps the order of keys as read and written.
using Json = nlohmann::ordered_json;

// Raised when a document cannot be read: a field holds a value of the wrong type, or the
// document is not a JSON object where one is required.
class DocumentError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Lists and objects nested deeper than this are refused (an empty one may sit one level
// deeper): every later walk of a value would recurse that deep.
inline constexpr int kMaxJsonDepth = 256;

// Parses JSON text from outside; DocumentError when it is not JSON, not UTF-8 or nested
// deeper than kMaxJsonDepth.
Json parseJson(std::string_view text);

// An empty object with room for n members: growing an object copies its keys.
inline Json objectWithCapacity(std::size_t n) {
    Json object = Json::object();
    object.get_ref<Json::object_t&>().reserve(n);
    return object;
}

inline QString toQString(const std::string& utf8) {
    return QString::fromStdString(utf8);
}
inline std::string toStd(const QString& text) {
    return text.toStdString();
}

}  // namespace kestrova
