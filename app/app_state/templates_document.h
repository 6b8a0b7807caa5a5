#pragma once

#include <QString>
#include <QStringList>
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
// that cannot be read; the templates before that element stay appended. Repeated block ids and
// options are mended as they are read (mendRepeats), with a line for each in `mended`.
void readTemplatesDocument(std::string_view text, TemplateVersions& into,
                           QStringList* mended = nullptr);

// The compact JSON text of the "templates" document holding these versions in order, then
// `candidate` when given (a version about to be held).
std::string templatesDocumentText(const TemplateVersions& templates,
                                  const TestTemplate* candidate = nullptr);

}  // namespace kestrova
