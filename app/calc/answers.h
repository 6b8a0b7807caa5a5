#pragma once

#include <QString>
#include <string>

#include "models/json.h"
#include "models/project.h"

namespace kestrova {

// The UTF-8 form of an id, built without a heap allocation for the short ASCII ids of blocks,
// columns and rows.
std::string idKey(const QString& id);

// The member of a JSON object under key, or null when it is absent or the value is no object.
const Json* memberOf(const Json& object, const std::string& key);
inline const Json* memberOf(const Json& object, const QString& key) {
    return memberOf(object, idKey(key));
}

// The stored answer of a block, or null when it has none.
inline const Json* answerOf(const TestRecord& record, const QString& blockId) {
    return memberOf(record.values(), blockId);
}

// Whether a stored value is exactly this text.
inline bool isText(const Json& value, std::string_view text) {
    return value.is_string() && value.get_ref<const std::string&>() == text;
}

}  // namespace kestrova
