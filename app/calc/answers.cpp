/*
 * Turns ids into std::string keys and looks those keys up in JSON objects.
 */
#include "calc/answers.h"

namespace kestrova {

std::string idKey(const QString& id) {
    std::string key;
    key.reserve(static_cast<std::size_t>(id.size()));
    for (const QChar c : id) {
        // At the first character of 0x80 or above, the partial key is dropped and Qt converts the
        // whole id to UTF-8 instead.
        if (c.unicode() >= 0x80) return id.toStdString();
        key.push_back(static_cast<char>(c.unicode()));
    }
    return key;
}

const Json* memberOf(const Json& object, const std::string& key) {
    if (!object.is_object()) return nullptr;
    const auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

}  // namespace kestrova
