/*
 * Holds the date picker's range, selection and month on show, and works out every text and the
 * 42-cell grid afresh from `month_` and `selected_` on each read. Changes go through `setSelected`
 * and `showMonthOf`, which emit only when something really changes: a new selection emits
 * `selectedChanged` and `gridChanged`, and a new month emits `gridChanged` alone. `pickDate` hands
 * a new model to the dialog service and reads its selection back once the dialog answers.
 */
#include "widgets/date_picker_model.h"

#include <QLocale>
#include <QPointer>
#include <QVariantMap>
#include <algorithm>
#include <memory>

#include "platform/dialogs.h"

namespace kestrova {

namespace {

// A fixed locale, so day and month names stay English whatever the system language is.
QLocale english() {
    return QLocale(QLocale::English, QLocale::UnitedStates);
}

QDate firstOfMonth(QDate date) {
    return QDate(date.year(), date.month(), 1);
}

}  // namespace

DatePickerModel::DatePickerModel(QDate selected, QDate first, QDate last, QDate today,
                                 QObject* parent)
    : QObject(parent), first_(first), last_(std::max(first, last)), today_(today) {
    // An invalid selection starts from today, and either one is then pulled into the range.
    selected_ = clamped(selected.isValid() ? selected : today);
    // `month_` always holds the first day of a month, so months compare as plain dates.
    month_ = firstOfMonth(selected_);
}

QDate DatePickerModel::clamped(QDate date) const {
    return std::clamp(date, first_, last_);
}

QString DatePickerModel::selectedText() const {
    return english().toString(selected_, QStringLiteral("ddd, MMM d"));
}

QString DatePickerModel::monthTitle() const {
    return english().toString(month_, QStringLiteral("MMMM yyyy"));
}

QStringList DatePickerModel::weekdays() const {
    const QLocale locale = english();
    QStringList letters;
    // Qt numbers Sunday 7 and Monday 1, so the list starts at 7 to match the Sunday-first grid.
    for (int day : {7, 1, 2, 3, 4, 5, 6})
        letters.append(locale.dayName(day, QLocale::NarrowFormat));
    return letters;
}

std::vector<DatePickerModel::Day> DatePickerModel::grid() const {
    // Qt counts Monday as 1 and Sunday as 7; the weeks here start on Sunday.
    const QDate start = month_.addDays(-(month_.dayOfWeek() % 7));
    std::vector<Day> days;
    days.reserve(kCells);
    for (int i = 0; i < kCells; ++i) {
        Day day;
        day.date = start.addDays(i);
        day.inMonth = day.date.month() == month_.month() && day.date.year() == month_.year();
        // Cells of the neighbouring months are never enabled, selected or today, even when their
        // dates lie in the range.
        day.enabled = day.inMonth && day.date >= first_ && day.date <= last_;
        day.selected = day.inMonth && day.date == selected_;
        day.today = day.inMonth && day.date == today_;
        days.push_back(day);
    }
    return days;
}

QVariantList DatePickerModel::dayMaps() const {
    const QLocale locale = english();
    QVariantList maps;
    for (const Day& day : grid()) {
        maps.append(QVariantMap{
            {"text", day.inMonth ? QString::number(day.date.day()) : QString()},
            {"name", locale.toString(day.date, QStringLiteral("dddd, MMMM d, yyyy"))},
            {"inMonth", day.inMonth},
            {"enabled", day.enabled},
            {"selected", day.selected},
            {"today", day.today},
        });
    }
    return maps;
}

bool DatePickerModel::canShowPrevious() const {
    // Months are compared by their first days, so a partly covered month still counts: with first
    // = Mar 15 the picker can go back from April to March, but not from March.
    return month_ > firstOfMonth(first_);
}

bool DatePickerModel::canShowNext() const {
    return month_ < firstOfMonth(last_);
}

void DatePickerModel::showPreviousMonth() {
    if (canShowPrevious()) showMonthOf(month_.addMonths(-1));
}

void DatePickerModel::showNextMonth() {
    if (canShowNext()) showMonthOf(month_.addMonths(1));
}

void DatePickerModel::selectCell(int cell) {
    // Indexes outside the grid are ignored.
    if (cell < 0 || cell >= kCells) return;
    // The grid is rebuilt to map the cell to its date, so the cell numbers match those of
    // `dayMaps`.
    const Day day = grid()[static_cast<std::size_t>(cell)];
    if (day.enabled) setSelected(day.date);
}

void DatePickerModel::moveSelection(int days) {
    // The day is clamped before it is selected, and the month then follows the selection; arrow
    // keys past the end of the range leave it on the range's end.
    setSelected(clamped(selected_.addDays(days)));
    showMonthOf(selected_);
}

void DatePickerModel::moveSelectionByMonths(int months) {
    // Qt's `addMonths` moves to the month's last day when the day does not exist, so Jan 31 plus
    // one month gives the end of February.
    setSelected(clamped(selected_.addMonths(months)));
    showMonthOf(selected_);
}

void DatePickerModel::setSelected(QDate date) {
    // Re-selecting the same date emits nothing.
    if (date == selected_) return;
    selected_ = date;
    emit selectedChanged();
    // The grid changes too, because each cell's `selected` flag depends on `selected_`.
    emit gridChanged();
}

void DatePickerModel::showMonthOf(QDate date) {
    const QDate month = firstOfMonth(date);
    // The same month emits nothing, so moves within the month on show only refresh through
    // `setSelected`.
    if (month == month_) return;
    month_ = month;
    emit gridChanged();
}

QFuture<std::optional<QDate>> pickDate(Dialogs& dialogs, QDate selected, QDate first, QDate last) {
    // `today` is left to its default, the current date.
    auto model = std::make_unique<DatePickerModel>(selected, first, last);
    // The model lives as long as the dialog, which gives its answer before it goes.
    QPointer<DatePickerModel> picker = model.get();
    return dialogs
        .request({kDatePickerDialog, {{"title", QStringLiteral("Select date")}}, std::move(model)})
        .then([picker](const QVariant& answer) -> std::optional<QDate> {
            // An answer that `dismissed` reports, a false answer, or a model that is already gone
            // all give no date.
            if (dismissed(answer) || !answer.toBool() || !picker) return std::nullopt;
            return picker->selected();
        });
}

}  // namespace kestrova
