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
// only with a heading.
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
    Q_PROPERTY(bool canAccept READ canAccept NOTIFY labelChanged)

  public:
    explicit ColumnDialogModel(const std::optional<ColumnDef>& column, QObject* parent = nullptr);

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
    bool canAccept() const { return !label_.trimmed().isEmpty(); }

    // The column as the fields say; a new column gets a new id.
    ColumnDef result() const;

  signals:
    void labelChanged();
    void kindChanged();
    void unitChanged();
    void optionsChanged();

  private:
    std::optional<QString> id_;
    QString label_;
    CellKind kind_ = CellKind::text;
    QString unit_;
    QString options_;
};

// Asks for a table column with the column dialog, starting from `column` or from nothing: the
// column on "OK", none when cancelled or dismissed.
QFuture<std::optional<ColumnDef>> askColumn(Dialogs& dialogs,
                                            const std::optional<ColumnDef>& column);

}  // namespace kestrova
