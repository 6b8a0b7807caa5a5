/*
 * Edits one block of a test template: the constructor turns the block into texts, switches and
 * lists, the setters and dialogs change them, and result() builds a new Block of the same kind and
 * id from them. Text edits emit textsChanged and switch edits emit switchesChanged; edits that
 * alter the flag chips, bands or columns call markStale, and refresh rebuilds those three row
 * lists. done() checks the label, the options and the column headings before it closes with the
 * result.
 */
#include "screens/template_builder/block_editor.h"

#include "app_state/app_state.h"
#include "screens/screens.h"
#include "screens/template_builder/band_dialog.h"
#include "screens/template_builder/block_texts.h"
#include "screens/template_builder/column_dialog.h"
#include "widgets/block_kinds.h"

namespace kestrova {

using namespace blockTexts;

BlockEditor::BlockEditor(AppScope& scope, const Block& block, QObject* parent)
    : ScreenController(scope, parent),
      id_(block.id),
      kind_(block.kind),
      label_(block.label),
      help_(block.help),
      unit_(block.unit),
      options_(block.options.join(u'\n')),
      above_(limitText(block.flagAbove)),
      below_(limitText(block.flagBelow)),
      count_(block.readingsCount ? QString::number(*block.readingsCount) : QString()),
      rows_(block.rows.join(u'\n')),
      required_(block.required),
      multiline_(block.multiline),
      allowAddRows_(block.allowAddRows),
      flagAnswer_(block.flagAnswer),
      calc_(block.calc),
      bands_(block.bands),
      columns_(block.columns) {
    std::vector<ExposureField> fields;
    // Every exposure code gets an entry in minimums_, empty when the block has no minimum for it,
    // so result() can look up each code with at.
    for (const char* code : kExposureCodes) {
        const std::optional<double> minimum = block.minimumFor(QString::fromLatin1(code));
        const QString text = minimum ? minimumText(*minimum) : QString();
        minimums_[QString::fromLatin1(code)] = text;
        fields.push_back({QString::fromLatin1(code), text});
    }
    exposure_.show(std::move(fields));
}

QString BlockEditor::title() const {
    return blockKindInfo(kind_).title;
}

QString BlockEditor::labelCaption() const {
    return kind_ == BlockKind::header ? QStringLiteral("Header text") : QStringLiteral("Label");
}

QString BlockEditor::example() const {
    return blockKindInfo(kind_).example;
}

bool BlockEditor::showsRequired() const {
    return kind_ != BlockKind::header && kind_ != BlockKind::instruction &&
           kind_ != BlockKind::photo;
}

bool BlockEditor::showsOptions() const {
    return kind_ == BlockKind::choice || kind_ == BlockKind::multi;
}

bool BlockEditor::showsFlag() const {
    return kind_ == BlockKind::yesNoNa || kind_ == BlockKind::choice;
}

bool BlockEditor::showsLimits() const {
    return kind_ == BlockKind::number || kind_ == BlockKind::readings;
}

QString BlockEditor::belowCaption() const {
    return kind_ == BlockKind::readings ? QStringLiteral("Flag result below")
                                        : QStringLiteral("Flag below");
}

QString BlockEditor::aboveCaption() const {
    return kind_ == BlockKind::readings ? QStringLiteral("Flag result above")
                                        : QStringLiteral("Flag above");
}

void BlockEditor::assign(QString& field, const QString& text) {
    if (field == text) return;
    field = text;
    emit textsChanged();
}

void BlockEditor::setOptions(const QString& text) {
    if (text == options_) return;
    assign(options_, text);
    // Only a choice block's flag chips come from its options, so only then are they rebuilt.
    if (kind_ == BlockKind::choice) markStale();
}

QString BlockEditor::optionsError() const {
    // Options kept in a hidden section pass through as they are.
    return showsOptions() ? repeatedOptionText(lines(options_)) : QString();
}

void BlockEditor::setSwitch(bool& field, bool on) {
    if (field == on) return;
    field = on;
    emit switchesChanged();
}

void BlockEditor::setRequired(bool on) {
    setSwitch(required_, on);
}

void BlockEditor::setMultiline(bool on) {
    setSwitch(multiline_, on);
}

void BlockEditor::setAllowAddRows(bool on) {
    setSwitch(allowAddRows_, on);
}

void BlockEditor::setCalc(int index) {
    // The index is cast straight to SeriesCalc, so it must lie between 0 and astmC805, and
    // calcNames must list the calculations in the enum's order.
    if (index < 0 || index > static_cast<int>(SeriesCalc::astmC805) || index == calc()) return;
    calc_ = static_cast<SeriesCalc>(index);
    emit switchesChanged();
}

QStringList BlockEditor::calcNames() const {
    return {calcName(SeriesCalc::mean), calcName(SeriesCalc::median),
            calcName(SeriesCalc::astmC805)};
}

QStringList BlockEditor::flagAnswers() const {
    if (kind_ == BlockKind::yesNoNa)
        return {QStringLiteral("Y"), QStringLiteral("N"), QStringLiteral("NA")};
    if (kind_ == BlockKind::choice) return lines(options_);
    return {};
}

void BlockEditor::chooseFlag(int index) {
    const QStringList answers = flagAnswers();
    // Index 0 is "No flag" and index i picks answers[i - 1], matching the chip order refresh
    // builds: on a yes/no/N/A block, 2 picks "N".
    if (index < 0 || index > answers.size()) return;
    std::optional<QString> chosen;
    if (index > 0) chosen = answers[index - 1];
    // Choosing the flag that is already set changes nothing and rebuilds nothing.
    if (chosen == flagAnswer_) return;
    flagAnswer_ = chosen;
    markStale();
}

void BlockEditor::setMinimum(const QString& code, const QString& text) {
    // A code outside the exposure codes is ignored.
    const auto it = minimums_.find(code);
    if (it != minimums_.end()) it->second = text;
}

void BlockEditor::editBand(int index) {
    run(editBandFlow(index));
}

Action BlockEditor::editBandFlow(int index) {
    // An index outside the list adds a new band, e.g. -1.
    const bool existing = index >= 0 && index < static_cast<int>(bands_.size());
    // Worked out before the wait: a conditional inside the awaited call is not safe in a
    // coroutine with this compiler.
    std::optional<Band> start;
    if (existing) start = bands_[static_cast<size_t>(index)];
    const auto band = co_await askBand(dialogs(), start);
    if (!band) co_return;
    // The index is checked again after the dialog, since the list may have shrunk while it was
    // open; an edited band whose slot is gone is dropped.
    if (!existing)
        bands_.push_back(*band);
    else if (index < static_cast<int>(bands_.size()))
        bands_[static_cast<size_t>(index)] = *band;
    // Bands are kept sorted, so an edited band can move, and with it its row key, which is its
    // position.
    sortBands(bands_);
    markStale();
}

void BlockEditor::removeBand(int index) {
    if (index < 0 || index >= static_cast<int>(bands_.size())) return;
    bands_.erase(bands_.begin() + index);
    markStale();
}

void BlockEditor::editColumn(int index) {
    run(editColumnFlow(index));
}

Action BlockEditor::editColumnFlow(int index) {
    const bool existing = index >= 0 && index < static_cast<int>(columns_.size());
    std::optional<ColumnDef> start;
    if (existing) start = columns_[static_cast<size_t>(index)];
    // The headings of the other columns, which this one must not repeat.
    QStringList others;
    // The column being edited is left out, so it may keep its own heading.
    for (size_t i = 0; i < columns_.size(); ++i)
        if (!existing || static_cast<int>(i) != index) others.append(columns_[i].label);
    const auto column = co_await askColumn(dialogs(), start, others);
    if (!column) co_return;
    // Same check after the dialog as for bands; columns stay in the order they were added.
    if (!existing)
        columns_.push_back(*column);
    else if (index < static_cast<int>(columns_.size()))
        columns_[static_cast<size_t>(index)] = *column;
    markStale();
}

void BlockEditor::removeColumn(int index) {
    if (index < 0 || index >= static_cast<int>(columns_.size())) return;
    columns_.erase(columns_.begin() + index);
    markStale();
}

Block BlockEditor::result() const {
    Block block(kind_, id_);
    block.label = label_.trimmed();
    block.help = help_.trimmed();
    block.unit = unit_.trimmed();
    // Options and rows are edited as one text with a line per value and are split into lines again
    // here.
    block.options = lines(options_);
    block.required = required_;
    block.multiline = multiline_;
    block.allowAddRows = allowAddRows_;
    block.flagAnswer = flagAnswer_;
    block.calc = calc_;
    block.flagAbove = readNumber(above_);
    block.flagBelow = readNumber(below_);
    block.bands = bands_;
    block.columns = columns_;
    block.readingsCount = readWholeNumber(count_);
    block.rows = lines(rows_);
    // Only minimums that read as numbers are stored, in the order of the exposure codes.
    for (const char* code : kExposureCodes) {
        const QString key = QString::fromLatin1(code);
        if (const auto minimum = readNumber(minimums_.at(key)))
            block.minByExposure.push_back({key, *minimum});
    }
    return block;
}

void BlockEditor::done() {
    // An instruction may go without a label; every other kind needs one.
    if (label_.trimmed().isEmpty() && kind_ != BlockKind::instruction) {
        showMessage(QStringLiteral("Give it a label."));
        return;
    }
    if (const QString repeated = optionsError(); !repeated.isEmpty()) {
        showMessage(repeated);
        return;
    }
    if (showsTable()) {
        // Only a stored block can hold two columns of one heading: the dialog refuses them.
        QStringList headings;
        for (const ColumnDef& column : columns_) headings.append(column.label.trimmed());
        if (const auto repeated = firstRepeat(headings)) {
            showMessage(QStringLiteral("\"%1\" is already a column.").arg(*repeated));
            return;
        }
    }
    // The block goes back to whoever opened the editor as the close value.
    close(QVariant::fromValue(result()));
}

bool BlockEditor::concerns(const StateChange&) const {
    // The editor works on its own copy of the block's fields, so no state change concerns it.
    return false;
}

void BlockEditor::refresh() {
    std::vector<FlagChip> chips;
    if (showsFlag()) {
        // The "No flag" chip comes first and is selected when no answer flags; each answer chip is
        // keyed "answer:" plus the answer, with NA shown as N/A on a yes/no/N/A block.
        chips.push_back({QStringLiteral("none"), QStringLiteral("No flag"), !flagAnswer_});
        for (const QString& answer : flagAnswers())
            chips.push_back({QStringLiteral("answer:") + answer,
                             answer == QStringLiteral("NA") && kind_ == BlockKind::yesNoNa
                                 ? QStringLiteral("N/A")
                                 : answer,
                             flagAnswer_ == answer});
    }
    flagChips_.show(std::move(chips));

    std::vector<EditorListRow> bandRows;
    // Band rows are keyed by position, column rows by column id.
    for (size_t i = 0; i < bands_.size(); ++i)
        bandRows.push_back({QString::number(i), bands_[i].label, bandSubtitle(bands_[i])});
    bandRows_.show(std::move(bandRows));

    std::vector<EditorListRow> columnRows;
    for (const ColumnDef& column : columns_)
        columnRows.push_back({column.id, column.label, columnSubtitle(column)});
    columnRows_.show(std::move(columnRows));
}

namespace screens {

std::unique_ptr<ScreenController> blockEditor(AppScope& scope, const Block& block) {
    return std::make_unique<BlockEditor>(scope, block);
}

}  // namespace screens
}  // namespace kestrova
