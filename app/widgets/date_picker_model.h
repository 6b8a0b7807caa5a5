#pragma once

#include <QtQml/qqmlregistration.h>
#include <QDate>
#include <QFuture>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <optional>
#include <vector>

namespace kestrova {

class Dialogs;

// What the date picker shows and where its selection is: a range of dates that can be chosen,
// the selected date, and the month on show as a grid of six weeks starting on Sunday, with
// English (United States) names. The selection never leaves the range; the month on show
// follows the selection when it moves by keys, and moves alone by the arrows of its header.
class DatePickerModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by pickDate")
    Q_PROPERTY(QDate selected READ selected NOTIFY selectedChanged)
    // The selected date in the medium form, "Wed, Jan 5".
    Q_PROPERTY(QString selectedText READ selectedText NOTIFY selectedChanged)
    // The month on show, "December 2026".
    Q_PROPERTY(QString monthTitle READ monthTitle NOTIFY gridChanged)
    // The weekday letters over the grid: "S", "M", "T", "W", "T", "F", "S".
    Q_PROPERTY(QStringList weekdays READ weekdays CONSTANT)
    // The grid's 42 cells, week by week: maps of text (the day of the month, empty for a day of
    // another month), name (the full date, for screen readers), inMonth, enabled, selected
    // and today.
    Q_PROPERTY(QVariantList days READ dayMaps NOTIFY gridChanged)
    Q_PROPERTY(bool canShowPrevious READ canShowPrevious NOTIFY gridChanged)
    Q_PROPERTY(bool canShowNext READ canShowNext NOTIFY gridChanged)

  public:
    static constexpr int kCells = 42;

    // One cell of the grid.
    struct Day {
        QDate date;
        bool inMonth = false;
        bool enabled = false;
        bool selected = false;
        bool today = false;
    };

    // A selection outside the range (or none) is moved to the nearest end of it; a last date
    // before the first is taken as the first.
    DatePickerModel(QDate selected, QDate first, QDate last, QDate today = QDate::currentDate(),
                    QObject* parent = nullptr);

    QDate first() const { return first_; }
    QDate last() const { return last_; }
    QDate selected() const { return selected_; }
    // The first day of the month on show.
    QDate shownMonth() const { return month_; }
    QString selectedText() const;
    QString monthTitle() const;
    QStringList weekdays() const;
    std::vector<Day> grid() const;
    QVariantList dayMaps() const;
    bool canShowPrevious() const;
    bool canShowNext() const;

    // The month before or after the one on show, while it holds a day of the range.
    Q_INVOKABLE void showPreviousMonth();
    Q_INVOKABLE void showNextMonth();
    // Selects the day of a cell of the grid, when it is a day of the month within the range.
    Q_INVOKABLE void selectCell(int cell);
    // Moves the selection by days (the arrow keys) or by months (Page Up and Page Down, the
    // day kept where the month has it), stopping at the ends of the range.
    Q_INVOKABLE void moveSelection(int days);
    Q_INVOKABLE void moveSelectionByMonths(int months);

  signals:
    void selectedChanged();
    void gridChanged();

  private:
    void setSelected(QDate date);
    void showMonthOf(QDate date);
    QDate clamped(QDate date) const;

    QDate first_;
    QDate last_;
    QDate today_;
    QDate selected_;
    QDate month_;
};

// The date picker dialog's file in the module.
inline constexpr const char* kDatePickerDialog = "widgets/DatePickerDialog.qml";

// Asks for a date between first and last, with `selected` chosen when the picker opens: the
// date chosen, or none when the picker was cancelled or dismissed.
QFuture<std::optional<QDate>> pickDate(Dialogs& dialogs, QDate selected, QDate first, QDate last);

}  // namespace kestrova
