#pragma once

#include <QtQml/qqmlregistration.h>
#include <QHash>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <functional>
#include <vector>

#include "calc/table_rows.h"
#include "models/test_template.h"
#include "widgets/row_model.h"

namespace kestrova {

// One row of a table input: a card with its name and one cell editor per column.
struct TableRowItem {
    Q_GADGET
    Q_PROPERTY(QString key MEMBER key)
    Q_PROPERTY(QString label MEMBER label)
    Q_PROPERTY(bool added MEMBER added)
    Q_PROPERTY(QVariantMap cells MEMBER cells)

  public:
    // The row's id.
    QString key;
    QString label;
    bool added = false;
    // Column id to the stored cell: a text, a number or true.
    QVariantMap cells;

    bool operator==(const TableRowItem&) const = default;
};

// The state of one table input. Its rows are read from the stored answer once, when the input
// is first shown, and then changed in place: every change hands the whole table on in its
// stored form. The texts typed into cells are kept as typed, so a number cell holding "25."
// shows that, not the number stored.
class TableInputModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its form")
    Q_PROPERTY(kestrova::RowModel* rows READ rowModel CONSTANT)
    // Each column: {id, label, kind (a CellKind), options, unit}.
    Q_PROPERTY(QVariantList columns READ columns NOTIFY columnsChanged)

  public:
    // `changed` receives the table in its stored form after every change.
    TableInputModel(const Block& block, const Json* stored, std::function<void(Json)> changed,
                    QObject* parent = nullptr);

    KeyedRows<TableRowItem>* rowModel() { return &model_; }
    const std::vector<GridRow>& rows() const { return rows_; }
    QVariantList columns() const { return columns_; }

    // The block as it is now (the template builder changes it): rows and columns follow, and
    // the answers typed stay with their rows.
    void setBlock(const Block& block);
    // Reads the rows from the stored answer again, forgetting what was typed (an answer copied
    // in from elsewhere); hands nothing on.
    void reload(const Json* stored);

    // The text a text or number cell starts with: as last typed, or the stored value's text.
    Q_INVOKABLE QString startText(const QString& rowId, const QString& columnId) const;
    // A text or number cell typed into: a number cell stores the text read as a number, a
    // text cell the text; either is removed when there is nothing to store.
    Q_INVOKABLE void editCell(const QString& rowId, const QString& columnId, const QString& text);
    // A check cell ticked (true) or cleared.
    Q_INVOKABLE void setChecked(const QString& rowId, const QString& columnId, bool checked);
    // A choice chip pressed: selects the option, or clears the cell when it was selected.
    Q_INVOKABLE void toggleChoice(const QString& rowId, const QString& columnId,
                                  const QString& option);
    // A Y/N/N/A cell: "Y", "N" or "NA", or "" to clear it.
    Q_INVOKABLE void setAnswer(const QString& rowId, const QString& columnId,
                               const QString& answer);
    Q_INVOKABLE void renameRow(const QString& rowId, const QString& label);
    Q_INVOKABLE void removeRow(const QString& rowId);
    // Appends a row of the inspector's own: id "a" and a short id, no name, no cells.
    Q_INVOKABLE void addRow();

  signals:
    void columnsChanged();

  private:
    GridRow* rowById(const QString& rowId);
    const ColumnDef* column(const QString& columnId) const;
    // Stores the cell (none removes it), then hands the table on.
    void storeCell(const QString& rowId, const QString& columnId, std::optional<Json> value);
    void publish();
    void changed();

    Block block_;
    std::vector<GridRow> rows_;
    QVariantList columns_;
    KeyedRows<TableRowItem> model_;
    std::function<void(Json)> changed_;
    // Row id, a line feed and column id, to the text last typed into that cell.
    QHash<QString, QString> typed_;
};

// A cell's stored value as QML reads it.
QVariant cellVariant(const Json& cell);

}  // namespace kestrova
