/*
 * Builds the rows of the tests page from templates: the id as key, the name, the built-in flag,
 * and a subtitle that counts items and adds repeatable, the version and whether the test is the
 * user's own.
 */
#include "screens/home/template_rows.h"

#include <algorithm>

namespace kestrova {

QString templateSubtitle(const TestTemplate& tmpl) {
    // For example, 2 headers, 1 instruction and 7 other blocks give "7 items".
    const auto items = std::count_if(tmpl.blocks.begin(), tmpl.blocks.end(), [](const Block& b) {
        return b.kind != BlockKind::header && b.kind != BlockKind::instruction;
    });
    QString text = QString::number(items) + " items";
    if (tmpl.repeatable) text += QStringLiteral(" · repeatable");
    text += QStringLiteral(" · version ") + QString::number(tmpl.version);
    // Only a template that is not built in gets " · your test".
    if (!tmpl.builtIn) text += QStringLiteral(" · your test");
    return text;
}

TemplateRow templateRow(const TestTemplate& tmpl) {
    return {tmpl.id, tmpl.name, templateSubtitle(tmpl), tmpl.builtIn};
}

std::vector<TemplateRow> templateRows(const std::vector<const TestTemplate*>& templates) {
    std::vector<TemplateRow> rows;
    rows.reserve(templates.size());
    for (const TestTemplate* tmpl : templates) rows.push_back(templateRow(*tmpl));
    return rows;
}

}  // namespace kestrova
