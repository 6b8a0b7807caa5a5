/*
 * Holds one table input's rows in memory and applies edits coming from QML. Each edit changes
 * rows_, republishes every row to the QML row model, and passes the whole table in stored form,
 * through tableValue, to the changed callback. Rows come from tableRows on the stored answer at
 * construction and on reload. setBlock rebuilds them from the current rows, so answers stay. Texts
 * typed into cells are cached in typed_ by row and column, so startText returns them ahead of the
 * stored value. Only rows with added set can be renamed or removed.
 */
#include "screens/record_form/table_input_model.h"

#include <QQmlEngine>

#include "calc/answers.h"
#include "calc/format.h"
#include "models/ids.h"

namespace kestrova {
namespace {

// Joins the two ids into one hash key, so "r1" and "c2" give "r1\nc2".
QString cellKey(const QString& rowId, const QString& columnId) {
    return rowId + QLatin1Char('\n') + columnId;
}

// Flattens the block's columns into maps QML can read; kind goes as its integer value.
QVariantList columnList(const Block& block) {
    QVariantList columns;
    for (const ColumnDef& c : block.columns)
        columns.append(QVariantMap{{"id", c.id},
                                   {"label", c.label},
                                   {"kind", int(c.kind)},
                                   {"options", c.options},
                                   {"unit", c.unit}});
    return columns;
}

}  // namespace

// Booleans, numbers and strings become native QVariants; any other JSON falls back to what
// valueText gives for it.
QVariant cellVariant(const Json& cell) {
    if (cell.is_boolean()) return cell.get<bool>();
    if (cell.is_number()) return cell.get<double>();
    if (cell.is_string()) return QString::fromStdString(cell.get_ref<const std::string&>());
    return valueText(cell);
}

TableInputModel::TableInputModel(const Block& block, const Json* stored,
                                 std::function<void(Json)> changed, QObject* parent)
    : QObject(parent),
      block_(block),
      rows_(tableRows(block, stored ? *stored : Json())),
      columns_(columnList(block)),
      changed_(std::move(changed)) {
    // C++ ownership stops the QML engine from deleting this object when a QML reference to it is
    // dropped.
    QQmlEngine::setObjectOwnership(this, QQmlEngine::CppOwnership);
    publish();
}

void TableInputModel::setBlock(const Block& block) {
    // An equal block changes nothing: no rebuild, no signal, no publish.
    if (block == block_) return;
    block_ = block;
    // Rows are rebuilt against the new block from the current rows in stored form, so answers
    // already given carry over.
    rows_ = tableRows(block_, tableValue(rows_));
    QVariantList columns = columnList(block_);
    // columnsChanged is emitted only when the flattened columns actually differ.
    if (columns != columns_) {
        columns_ = std::move(columns);
        emit columnsChanged();
    }
    publish();
}

void TableInputModel::reload(const Json* stored) {
    // Unlike changed(), this only publishes and never calls the callback.
    rows_ = tableRows(block_, stored ? *stored : Json());
    typed_.clear();
    publish();
}

QString TableInputModel::startText(const QString& rowId, const QString& columnId) const {
    const auto typed = typed_.constFind(cellKey(rowId, columnId));
    // A cached typed text wins, so a number cell shows "25." rather than the parsed 25.
    if (typed != typed_.constEnd()) return *typed;
    for (const GridRow& row : rows_)
        if (row.id == rowId)
            if (const Json* cell = memberOf(row.cells, columnId)) return valueText(*cell);
    return {};
}

void TableInputModel::editCell(const QString& rowId, const QString& columnId, const QString& text) {
    const ColumnDef* def = column(columnId);
    // Unknown columns are ignored, so nothing is cached for them either.
    if (!def) return;
    // The raw text is cached before storing, even when it does not parse.
    typed_.insert(cellKey(rowId, columnId), text);
    if (def->kind == CellKind::number) {
        const std::optional<double> x = parseNumber(text.toStdString());
        // A text parseNumber rejects removes the cell, while the typed text stays cached and
        // shown.
        storeCell(rowId, columnId, x ? std::optional<Json>(*x) : std::nullopt);
    } else {
        storeCell(rowId, columnId,
                  text.isEmpty() ? std::nullopt : std::optional<Json>(text.toStdString()));
    }
}

void TableInputModel::setChecked(const QString& rowId, const QString& columnId, bool checked) {
    storeCell(rowId, columnId, checked ? std::optional<Json>(true) : std::nullopt);
}

void TableInputModel::toggleChoice(const QString& rowId, const QString& columnId,
                                   const QString& option) {
    const GridRow* row = rowById(rowId);
    if (!row) return;
    const Json* cell = memberOf(row->cells, columnId);
    // Pressing the option already stored clears the cell, and so does an empty option.
    const bool selected = cell && isText(*cell, option.toStdString());
    storeCell(
        rowId, columnId,
        selected || option.isEmpty() ? std::nullopt : std::optional<Json>(option.toStdString()));
}

void TableInputModel::setAnswer(const QString& rowId, const QString& columnId,
                                const QString& answer) {
    storeCell(rowId, columnId,
              answer.isEmpty() ? std::nullopt : std::optional<Json>(answer.toStdString()));
}

void TableInputModel::renameRow(const QString& rowId, const QString& label) {
    GridRow* row = rowById(rowId);
    // Template rows cannot be renamed; only rows added here can.
    if (!row || !row->added) return;
    row->label = label;
    changed();
}

void TableInputModel::removeRow(const QString& rowId) {
    for (auto it = rows_.begin(); it != rows_.end(); ++it) {
        // Only the first added row with this id is erased; template rows are skipped.
        if (it->id != rowId || !it->added) continue;
        rows_.erase(it);
        changed();
        return;
    }
}

void TableInputModel::addRow() {
    GridRow row;
    // Added rows get the prefix "a" followed by shortId().
    row.id = QStringLiteral("a") + shortId();
    row.added = true;
    rows_.push_back(std::move(row));
    changed();
}

// The pointer is into rows_ and goes stale after any erase or push_back on it.
GridRow* TableInputModel::rowById(const QString& rowId) {
    for (GridRow& row : rows_)
        if (row.id == rowId) return &row;
    return nullptr;
}

const ColumnDef* TableInputModel::column(const QString& columnId) const {
    for (const ColumnDef& c : block_.columns)
        if (c.id == columnId) return &c;
    return nullptr;
}

void TableInputModel::storeCell(const QString& rowId, const QString& columnId,
                                std::optional<Json> value) {
    GridRow* row = rowById(rowId);
    // An unknown row or column stores nothing and hands nothing on.
    if (!row || !column(columnId)) return;
    // A new row's cells may not yet be an object, so one is made before writing.
    if (!row->cells.is_object()) row->cells = Json::object();
    const std::string key = columnId.toStdString();
    // An empty string counts as no value, so the cell is removed rather than stored empty.
    if (value && !(value->is_string() && value->get_ref<const std::string&>().empty()))
        row->cells[key] = std::move(*value);
    else
        row->cells.erase(key);
    changed();
}

// Builds one item per row, each cell through cellVariant, and replaces the row model's contents
// with the whole list.
void TableInputModel::publish() {
    std::vector<TableRowItem> items;
    items.reserve(rows_.size());
    for (const GridRow& row : rows_) {
        TableRowItem item{row.id, row.label, row.added, {}};
        if (row.cells.is_object())
            for (const auto& [columnId, cell] : row.cells.items())
                item.cells.insert(QString::fromStdString(columnId), cellVariant(cell));
        items.push_back(std::move(item));
    }
    model_.show(std::move(items));
}

// QML gets the new rows first; the stored form goes to the callback only when one was given.
void TableInputModel::changed() {
    publish();
    if (changed_) changed_(tableValue(rows_));
}

}  // namespace kestrova
