/*
 * Converts the templates document between JSON text and held template versions: reading parses one
 * array and appends each element as a const template, and writing dumps each version's JSON, then
 * the candidate.
 */
#include "app_state/templates_document.h"

namespace kestrova {

void readTemplatesDocument(std::string_view text, TemplateVersions& into, QStringList* mended) {
    const Json json = parseJson(text);
    if (!json.is_array()) throw DocumentError("the templates document is not a JSON array");
    // Each element is built by TestTemplate::fromJson, which gets `mended` to note the repairs it
    // makes.
    for (const Json& element : json)
        into.push_back(
            std::make_unique<const TestTemplate>(TestTemplate::fromJson(element, mended)));
}

std::string templatesDocumentText(const TemplateVersions& templates,
                                  const TestTemplate* candidate) {
    Json document = Json::array();
    for (const auto& t : templates) document.push_back(t->toJson());
    if (candidate) document.push_back(candidate->toJson());
    // dump() with no indent gives the compact form, without spaces or line breaks.
    return document.dump();
}

}  // namespace kestrova
