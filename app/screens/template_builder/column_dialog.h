#pragma once

#include <QtQml/qqmlregistration.h>
#include <QFuture>
#include <QObject>
#include <QString>
#include <QStringList>
#include <optional>

#include "models/test_template.h"

namespace kestrova {

class Dialogs;

// What the column dialog holds while it is open: heading, kind, unit and options as typed.
// The unit is asked for a number column, the options for a pick-one column; "OK" is offered
// only with a heading that no other column of the table has, and options that list no option
// twice.
class ColumnDialogModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the block editor")
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString label READ label WRITE setLabel NOTIFY labelChanged)
    Q_PROPERTY(int kind READ kind WRITE setKind NOTIFY kindChanged)
    Q_PROPERTY(QStringList kindNames READ kindNames CONSTANT)
    Q_PROPERTY(QString unit READ unit WRITE setUnit NOTIFY unitChanged)
    Q_PROPERTY(QString options READ options WRITE setOptions NOTIFY optionsChanged)
    Q_PROPERTY(bool showsUnit READ showsUnit NOTIFY kindChanged)
    Q_PROPERTY(bool showsOptions READ showsOptions NOTIFY kindChanged)
    // "\"Severity\" is already a column." while another column has the heading; else empty.
    Q_PROPERTY(QString headingError READ headingError NOTIFY checksChanged)
    // "\"Minor\" is already in the list." while a pick-one column lists an option twice.
    Q_PROPERTY(QString optionsError READ optionsError NOTIFY checksChanged)
    Q_PROPERTY(bool canAccept READ canAccept NOTIFY checksChanged)

  public:
    // `otherHeadings`: the headings of the table's other columns.
    explicit ColumnDialogModel(const std::optional<ColumnDef>& column,
                               QStringList otherHeadings = {}, QObject* parent = nullptr);

    // "Add column" or "Edit column".
    QString title() const;
    QString label() const { return label_; }
    void setLabel(const QString& label);
    // The index of the kind in kindNames (the order of CellKind).
    int kind() const { return static_cast<int>(kind_); }
    void setKind(int kind);
    QStringList kindNames() const;
    QString unit() const { return unit_; }
    void setUnit(const QString& unit);
    QString options() const { return options_; }
    void setOptions(const QString& options);
    bool showsUnit() const { return kind_ == CellKind::number; }
    bool showsOptions() const { return kind_ == CellKind::choice; }
    QString headingError() const;
    QString optionsError() const;
    bool canAccept() const;

    // The column as the fields say; a new column gets a new id.
    ColumnDef result() const;

  signals:
    void labelChanged();
    void kindChanged();
    void unitChanged();
    void optionsChanged();
    void checksChanged();

  private:
    QStringList otherHeadings_;
    std::optional<QString> id_;
    QString label_;
    CellKind kind_ = CellKind::text;
    QString unit_;
    QString options_;
};

// Asks for a table column with the column dialog, starting from `column` or from nothing: the
// column on "OK", none when cancelled or dismissed. Its heading must not be one of
// `otherHeadings`.
QFuture<std::optional<ColumnDef>> askColumn(Dialogs& dialogs,
                                            const std::optional<ColumnDef>& column,
                                            const QStringList& otherHeadings = {});

}  // namespace kestrova
