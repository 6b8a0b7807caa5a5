#include "screens/home/template_rows.h"

#include <algorithm>

namespace kestrova {

QString templateSubtitle(const TestTemplate& tmpl) {
    const auto items = std::count_if(tmpl.blocks.begin(), tmpl.blocks.end(), [](const Block& b) {
        return b.kind != BlockKind::header && b.kind != BlockKind::instruction;
    });
    QString text = QString::number(items) + " items";
    if (tmpl.repeatable) text += QStringLiteral(" · repeatable");
    text += QStringLiteral(" · version ") + QString::number(tmpl.version);
    if (!tmpl.builtIn) text += QStringLiteral(" · your test");
    return text;
}

TemplateRow templateRow(const TestTemplate& tmpl) {
    return {tmpl.id, tmpl.name, templateSubtitle(tmpl), tmpl.builtIn};
}

TemplateRowModel::TemplateRowModel(QObject* parent) : QAbstractListModel(parent) {}

void TemplateRowModel::show(const std::vector<const TestTemplate*>& templates) {
    std::vector<TemplateRow> rows;
    rows.reserve(templates.size());
    for (const TestTemplate* tmpl : templates) rows.push_back(templateRow(*tmpl));
    if (rows == rows_) return;
    const int before = count();
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
    if (before != count()) emit countChanged();
}

int TemplateRowModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : count();
}

QVariant TemplateRowModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= count()) return {};
    const TemplateRow& row = rows_[static_cast<size_t>(index.row())];
    switch (role) {
        case TemplateIdRole:
            return row.templateId;
        case NameRole:
            return row.name;
        case SubtitleRole:
            return row.subtitle;
        case BuiltInRole:
            return row.builtIn;
        default:
            return {};
    }
}

QHash<int, QByteArray> TemplateRowModel::roleNames() const {
    return {{TemplateIdRole, "templateId"},
            {NameRole, "name"},
            {SubtitleRole, "subtitle"},
            {BuiltInRole, "builtIn"}};
}

}  // namespace kestrova
