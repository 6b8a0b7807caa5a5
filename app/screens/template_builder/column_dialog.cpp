/*
 * Backs the add/edit column dialog: the model copies a column's fields into editable texts, checks
 * the heading and options as they change, and builds the column back. askColumn hands a fresh
 * model to the dialog service and, once the dialog answers, reads it only if it still exists and
 * its checks pass. The checksChanged signal follows each change to the label, kind or options, the
 * fields that headingError, optionsError and canAccept read.
 */
#include "screens/template_builder/column_dialog.h"

#include <QPointer>

#include "platform/dialogs.h"
#include "screens/template_builder/block_texts.h"

namespace kestrova {

ColumnDialogModel::ColumnDialogModel(const std::optional<ColumnDef>& column,
                                     QStringList otherHeadings, QObject* parent)
    : QObject(parent), otherHeadings_(std::move(otherHeadings)) {
    // For a new column id_ stays empty, which makes the title "Add column" and has result pass an
    // empty id.
    if (!column) return;
    id_ = column->id;
    label_ = column->label;
    kind_ = column->kind;
    unit_ = column->unit;
    // Joined with ", " so that commaPieces reads the same options back from the field.
    options_ = column->options.join(QStringLiteral(", "));
}

QString ColumnDialogModel::title() const {
    return id_ ? QStringLiteral("Edit column") : QStringLiteral("Add column");
}

void ColumnDialogModel::setLabel(const QString& label) {
    if (label == label_) return;
    label_ = label;
    emit labelChanged();
    emit checksChanged();
}

void ColumnDialogModel::setKind(int kind) {
    // Only indices from 0 up to that of check are taken, matching the order kindNames lists.
    if (kind < 0 || kind > static_cast<int>(CellKind::check) || kind == this->kind()) return;
    kind_ = static_cast<CellKind>(kind);
    emit kindChanged();
    emit checksChanged();
}

QString ColumnDialogModel::headingError() const {
    const QString heading = label_.trimmed();
    // A blank heading shows no message here, yet canAccept still refuses it. Both sides are
    // trimmed, so " Depth" clashes with "Depth".
    if (heading.isEmpty()) return {};
    for (const QString& other : otherHeadings_)
        if (other.trimmed() == heading)
            return QStringLiteral("\"%1\" is already a column.").arg(heading);
    return {};
}

QString ColumnDialogModel::optionsError() const {
    if (kind_ != CellKind::choice) return {};  // the options are not kept
    return blockTexts::repeatedOptionText(blockTexts::commaPieces(options_));
}

bool ColumnDialogModel::canAccept() const {
    return !label_.trimmed().isEmpty() && headingError().isEmpty() && optionsError().isEmpty();
}

QStringList ColumnDialogModel::kindNames() const {
    QStringList names;
    for (CellKind kind :
         {CellKind::text, CellKind::number, CellKind::yesNoNa, CellKind::choice, CellKind::check})
        names.append(blockTexts::cellKindName(kind));
    return names;
}

void ColumnDialogModel::setUnit(const QString& unit) {
    if (unit == unit_) return;
    unit_ = unit;
    emit unitChanged();
}

void ColumnDialogModel::setOptions(const QString& options) {
    if (options == options_) return;
    options_ = options;
    emit optionsChanged();
    emit checksChanged();
}

ColumnDef ColumnDialogModel::result() const {
    ColumnDef column(kind_, id_.value_or(QString()));
    column.label = label_.trimmed();
    // The unit and options are kept only for the kind that shows them; switching kind away leaves
    // the typed text in the fields but out of the column.
    if (kind_ == CellKind::number) column.unit = unit_.trimmed();
    if (kind_ == CellKind::choice) column.options = blockTexts::commaPieces(options_);
    return column;
}

QFuture<std::optional<ColumnDef>> askColumn(Dialogs& dialogs,
                                            const std::optional<ColumnDef>& column,
                                            const QStringList& otherHeadings) {
    auto model = std::make_unique<ColumnDialogModel>(column, otherHeadings);
    QPointer<ColumnDialogModel> held = model.get();
    return dialogs
        .request(
            {QStringLiteral("screens/template_builder/ColumnDialog.qml"), {}, std::move(model)})
        .then([held](const QVariant& answer) -> std::optional<ColumnDef> {
            // The model goes with the dialog: it is read as the answer comes.
            if (dismissed(answer) || !answer.toBool() || !held || !held->canAccept())
                return std::nullopt;
            return held->result();
        });
}

}  // namespace kestrova
