#pragma once

#include <QString>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "models/test_template.h"

namespace kestrova {

using TemplateVersions = std::vector<std::unique_ptr<const TestTemplate>>;

// The name of the document that holds the user's templates.
inline const QString kTemplatesDoc = QStringLiteral("templates");

// Reads the "templates" document, a JSON array of template objects, appending each template
// in order. Raises DocumentError when the text is not such an array or at the first element
// that cannot be read; the templates before that element stay appended.
void readTemplatesDocument(std::string_view text, TemplateVersions& into);

// The compact JSON text of the "templates" document holding these versions in order.
std::string templatesDocumentText(const TemplateVersions& templates);

}  // namespace kestrova
