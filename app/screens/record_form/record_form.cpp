/*
 * Drives one record's fill-in form. show indexes the template's blocks by id and rebuilds the rows
 * through showRows and rowFor. The invokable edit methods check editableBlock, then write through
 * set into the record's JSON values, which calls the owner's changed hook. Text and number edits
 * go through type, which keeps the typed text in typed_ so startText can give it back while the
 * stored answer still matches. Table inputs are TableInputModels kept in tables_ across shows.
 * copyIn fills empty blocks from last time through a hook and counts the copies in copies_, which
 * changes the copied rows' keys so their inputs are made again.
 */
#include "screens/record_form/record_form.h"

#include <algorithm>

#include "calc/answers.h"
#include "calc/format.h"
#include "calc/series.h"
#include "calc/table_rows.h"
#include "screens/record_form/input_texts.h"

namespace kestrova {
namespace {

QString storedText(const Json* value) {
    return value ? valueText(*value) : QString();
}

// Whether a block kind puts " *" after the label of a required block.
bool showsRequiredMark(BlockKind kind) {
    switch (kind) {
        case BlockKind::header:
        case BlockKind::instruction:
        case BlockKind::table:
        case BlockKind::photo:
            return false;
        default:
            return true;
    }
}

}  // namespace

RecordForm::RecordForm(TestRecord& record, Hooks hooks, QObject* parent)
    : QObject(parent), record_(&record), hooks_(std::move(hooks)) {}

RecordForm::~RecordForm() = default;

void RecordForm::show(const TestTemplate& tmpl, const QString& exposure, bool editable) {
    template_ = &tmpl;
    exposure_ = exposure;
    // A detached form is never editable, whatever the caller asks.
    if (!record_) editable = false;
    if (editable != editable_) {
        editable_ = editable;
        emit editableChanged();
    }
    blocks_.clear();
    blocks_.reserve(static_cast<qsizetype>(tmpl.blocks.size()));
    for (const Block& block : tmpl.blocks)
        if (!blocks_.contains(block.id)) blocks_.insert(block.id, &block);
    showRows();
    // Table models outlive show, so each is pointed at the block of the new template; the previous
    // template need not stay alive.
    for (auto& [blockId, input] : tables_)
        if (const Block* block = blocks_.value(blockId); block && block->kind == BlockKind::table)
            input->setBlock(*block);
}

void RecordForm::showRows() {
    std::vector<FormRow> rows;
    rows.reserve(template_->blocks.size());
    QHash<QString, int> seen;
    QString section;
    bool canFill = false;
    for (const Block& block : template_->blocks) {
        if (block.kind == BlockKind::header) section = block.label;
        FormRow row = rowFor(block);
        // Rows before the first header get an empty section.
        if (block.kind != BlockKind::header) row.section = section;
        canFill = canFill || row.canCopyLast;
        // A template read from elsewhere may repeat a block id: its rows still need keys of
        // their own.
        if (const int n = seen[row.key]++; n > 0) row.key += QLatin1Char('#') + QString::number(n);
        rows.push_back(std::move(row));
    }
    rows_.show(std::move(rows));
    // setLastTime emits nothing, so the notice is compared with the one last announced here; one
    // signal covers both properties.
    if (canFill != canFill_ || lastTime_.notice != shownNotice_) {
        canFill_ = canFill;
        shownNotice_ = lastTime_.notice;
        emit lastTimeChanged();
    }
}

void RecordForm::detach() {
    record_ = nullptr;
    if (editable_) {
        editable_ = false;
        emit editableChanged();
    }
}

void RecordForm::set(const QString& blockId, std::optional<Json> value) {
    if (!record_) return;
    Json& values = record_->values();
    // Values that aren't a JSON object are replaced by an empty object before the first write.
    if (!values.is_object()) values = Json::object();
    if (value)
        values[blockId.toStdString()] = std::move(*value);
    else
        values.erase(blockId.toStdString());
    // Every change, a removal included, stamps updatedAt.
    record_->updatedAt = DateTime::now();
    if (hooks_.changed) hooks_.changed();
}

const Json* RecordForm::stored(const QString& blockId) const {
    return record_ ? answerOf(*record_, blockId) : nullptr;
}

const Block* RecordForm::editableBlock(const QString& blockId, BlockKind kind) const {
    if (!editable_ || !record_) return nullptr;
    const Block* block = blocks_.value(blockId);
    return block && block->kind == kind ? block : nullptr;
}

QString RecordForm::startText(const QString& blockId) const {
    const Json* value = stored(blockId);
    const auto typed = typed_.constFind(blockId);
    if (typed != typed_.constEnd()) {
        // The typed text comes back only while the stored answer is still what it gave: "-" gave
        // none, so with nothing stored "-" returns, but once another answer is stored the stored
        // one shows.
        const bool same = typed->stored ? value && *value == *typed->stored : value == nullptr;
        if (same) return typed->text;
    }
    const Block* block = blocks_.value(blockId);
    // A number starts as the stored number with at most 3 decimals; other kinds use valueText.
    if (block && block->kind == BlockKind::number) return numberStartText(value);
    return storedText(value);
}

void RecordForm::type(const QString& blockId, const QString& text, std::optional<Json> value) {
    // The text is kept even when it gives no answer, so the input can show it again.
    typed_.insert(blockId, Typed{text, value});
    set(blockId, std::move(value));
}

void RecordForm::setAnswer(const QString& blockId, const QString& answer) {
    if (!editableBlock(blockId, BlockKind::yesNoNa)) return;
    // Any other text is ignored and the stored answer stays.
    if (answer.isEmpty())
        set(blockId, std::nullopt);
    else if (answer == "Y" || answer == "N" || answer == "NA")
        set(blockId, Json(answer.toStdString()));
}

void RecordForm::toggleChoice(const QString& blockId, const QString& option) {
    if (!editableBlock(blockId, BlockKind::choice)) return;
    const Json* value = stored(blockId);
    // Pressing the selected chip, or passing an empty option, clears the answer.
    const bool selected = value && isText(*value, option.toStdString());
    if (selected || option.isEmpty())
        set(blockId, std::nullopt);
    else
        set(blockId, Json(option.toStdString()));
}

void RecordForm::toggleOption(const QString& blockId, const QString& option) {
    if (!editableBlock(blockId, BlockKind::multi) || option.isEmpty()) return;
    Json list = Json::array();
    bool wasTicked = false;
    // The list is rebuilt without the option, and a stored value that isn't an array is replaced:
    // ["a","b"] with "a" gives ["b"]; with "c" it gives ["a","b","c"].
    if (const Json* value = stored(blockId); value && value->is_array())
        for (const Json& item : *value) {
            if (valueText(item) == option)
                wasTicked = true;
            else
                list.push_back(item);
        }
    if (!wasTicked) list.push_back(option.toStdString());
    set(blockId, list.empty() ? std::nullopt : std::optional<Json>(std::move(list)));
}

void RecordForm::editText(const QString& blockId, const QString& text) {
    if (!editableBlock(blockId, BlockKind::text)) return;
    type(blockId, text, text.isEmpty() ? std::nullopt : std::optional<Json>(text.toStdString()));
}

void RecordForm::editNumber(const QString& blockId, const QString& text) {
    if (!editableBlock(blockId, BlockKind::number)) return;
    // Text that doesn't parse, such as "-", removes the answer while type keeps the text.
    const std::optional<double> x = parseNumber(text.toStdString());
    type(blockId, text, x ? std::optional<Json>(*x) : std::nullopt);
}

bool RecordForm::addReadings(const QString& blockId, const QString& text) {
    if (!editableBlock(blockId, BlockKind::readings)) return false;
    const std::vector<double> added = readingsInText(text);
    // With nothing parsed the stored readings stay as they are.
    if (added.empty()) return false;
    const Json* value = stored(blockId);
    Json list = Json::array();
    // New readings go after the stored ones, in the order typed.
    for (const double x : value ? seriesValue(*value) : std::vector<double>()) list.push_back(x);
    for (const double x : added) list.push_back(x);
    set(blockId, std::move(list));
    return true;
}

void RecordForm::removeReading(const QString& blockId, int position) {
    if (!editableBlock(blockId, BlockKind::readings)) return;
    const Json* value = stored(blockId);
    std::vector<double> readings = value ? seriesValue(*value) : std::vector<double>();
    // A position outside the list changes nothing.
    if (position < 0 || position >= static_cast<int>(readings.size())) return;
    readings.erase(readings.begin() + position);
    // Removing the last reading removes the key, as no empty list is stored.
    if (readings.empty()) return set(blockId, std::nullopt);
    set(blockId, Json(readings));
}

TableInputModel* RecordForm::table(const QString& blockId) {
    const Block* block = blocks_.value(blockId);
    if (!block || block->kind != BlockKind::table) return nullptr;
    // One model per block id, made on first request and kept for the form's life.
    auto& held = tables_[blockId];
    if (!held)
        held =
            std::make_unique<TableInputModel>(*block, stored(blockId), [this, blockId](Json value) {
                // Editability is checked when the model writes, not when it is made, so a form
                // made read-only later drops table edits.
                if (editableBlock(blockId, BlockKind::table)) set(blockId, std::move(value));
            });
    return held.get();
}

void RecordForm::addPhoto(const QString& blockId) {
    if (const Block* block = editableBlock(blockId, BlockKind::photo); block && hooks_.addPhoto)
        hooks_.addPhoto(*block);
}

bool RecordForm::pastePhotos(const QString& blockId) {
    const Block* block = editableBlock(blockId, BlockKind::photo);
    if (!block || !hooks_.pastePhotos) return false;
    hooks_.pastePhotos(*block);
    return true;
}

bool RecordForm::dropPhotos(const QString& blockId, const QList<QUrl>& urls) {
    const Block* block = editableBlock(blockId, BlockKind::photo);
    if (!block || !hooks_.dropPhotos) return false;
    QStringList files;
    // Only local files are passed on; with none, the drop is refused.
    for (const QUrl& url : urls)
        if (url.isLocalFile()) files.append(url.toLocalFile());
    if (files.isEmpty()) return false;
    hooks_.dropPhotos(*block, files);
    return true;
}

bool RecordForm::holdsTyping(const QString& blockId) const {
    // A table's rows of the inspector's own, named but with no cell filled in yet.
    if (const Block* block = blocks_.value(blockId); block && block->kind == BlockKind::table) {
        // A table's text lives in its stored JSON rather than in typed_, so rows are read back
        // with tableRows.
        const Json* value = stored(blockId);
        if (!value) return false;
        const std::vector<GridRow> rows = tableRows(*block, *value);
        return std::any_of(rows.begin(), rows.end(), [](const GridRow& row) {
            return row.added && !row.label.trimmed().isEmpty();
        });
    }
    const auto typed = typed_.constFind(blockId);
    // Typed text counts only when it is non-blank and still what the input starts with, that is,
    // while the stored answer is still what it gave.
    return typed != typed_.constEnd() && !typed->text.trimmed().isEmpty() &&
           startText(blockId) == typed->text;
}

QStringList RecordForm::copyIn(const TestTemplate& only) {
    // Copying needs an editable, attached form, a shown template and the hook; otherwise no ids
    // come back.
    if (!editable_ || !record_ || !template_ || !hooks_.fillFromLastTime) return {};
    // Text typed that gave no answer (a lone minus sign) is still the inspector's.
    TestTemplate open = only;
    // Blocks holding typing are taken out, so the hook can't fill over them.
    std::erase_if(open.blocks, [this](const Block& block) { return holdsTyping(block.id); });
    const QStringList filled = hooks_.fillFromLastTime(open);
    for (const QString& blockId : filled) {
        // Dropping the typed text lets startText give the copied answer; the higher copy count
        // changes the row's key so its input is made again; a table model already made reloads the
        // copied value.
        typed_.remove(blockId);
        ++copies_[blockId];
        if (const auto table = tables_.find(blockId); table != tables_.end())
            table->second->reload(stored(blockId));
    }
    // Rows are rebuilt only when something was copied.
    if (!filled.isEmpty()) showRows();
    return filled;
}

void RecordForm::copyLastTime(const QString& blockId) {
    const Block* block = blocks_.value(blockId);
    if (!block || !template_) return;
    TestTemplate only;
    // A one-block template carrying this template's id limits the copy to this block.
    only.id = template_->id;
    only.blocks = {*block};
    if (copyIn(only).isEmpty()) return;
    const auto& rows = rows_.rows();
    // Only the first row of the block is announced; rows of a repeated id are not.
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i].blockId == blockId) {
            emit copiedIn(static_cast<int>(i));
            break;
        }
    // Copying doesn't go through set, so changed is called once here after a successful copy.
    if (hooks_.changed) hooks_.changed();
}

void RecordForm::fillFromLastTime() {
    // changed is called only when at least one block was filled.
    if (!template_ || copyIn(*template_).isEmpty()) return;
    if (hooks_.changed) hooks_.changed();
}

void RecordForm::openLastPhoto(const QString& blockId, const QString& photoId) {
    const LastTimeItem* item = lastTime_.itemFor(blockId);
    if (!item || !hooks_.openLastPhoto) return;
    // Only an id among last time's photos of this block is opened.
    for (const QVariant& photo : item->photos)
        if (photo.toMap().value("id").toString() == photoId) return hooks_.openLastPhoto(photoId);
}

void RecordForm::openPhoto(const QString& blockId, const QString& photoId) {
    if (!hooks_.photosFor || !hooks_.openPhoto) return;
    // Only a photo the hook lists for this block is opened.
    for (const Photo* photo : hooks_.photosFor(blockId))
        if (photo->id == photoId) return hooks_.openPhoto(*photo);
}

FormRow RecordForm::rowFor(const Block& block) const {
    FormRow row;
    row.blockId = block.id;
    row.kind = enumName(block.kind);
    row.blockKind = int(block.kind);
    // The key joins the record id, block id and kind name; each copy-in adds "@1", "@2" and so on,
    // so the view makes the input again with its new start text.
    row.key = (record_ ? record_->id : QString()) + QLatin1Char('-') + block.id + QLatin1Char('/') +
              row.kind;
    if (const int copies = copies_.value(block.id); copies > 0)
        row.key += QLatin1Char('@') + QString::number(copies);
    row.label = block.label;
    if (block.required && showsRequiredMark(block.kind)) row.label += QStringLiteral(" *");
    row.help = block.help;
    // Headers get 18 above them, every other row 6.
    row.spaceAbove = block.kind == BlockKind::header ? 18 : 6;
    row.editable = editable_;
    const Json* value = stored(block.id);
    if (const LastTimeItem* last = lastTime_.itemFor(block.id)) {
        row.lastValue = last->text;
        row.lastFlagged = last->flagged;
        row.lastPhotos = last->photos;
        // "Same as last time" is offered only while editable, copyable, with the hook given, the
        // block unanswered and holding no typing.
        row.canCopyLast = editable_ && last->copyable && bool(hooks_.fillFromLastTime) &&
                          !(record_ && hasAnswer(block, *record_)) && !holdsTyping(block.id);
    }
    switch (block.kind) {
        case BlockKind::header:
            break;
        case BlockKind::instruction:
            // Help alone without a label; otherwise label and help on two lines, trimmed so an
            // empty help leaves no trailing newline.
            row.text = block.label.isEmpty()
                           ? block.help
                           : (block.label + QLatin1Char('\n') + block.help).trimmed();
            break;
        case BlockKind::yesNoNa:
        case BlockKind::choice:
            // A stored value that isn't a string shows no selection.
            row.value = value && value->is_string() ? storedText(value) : QString();
            row.flagAnswer = block.flagAnswer.value_or(QString());
            row.options = block.options;
            break;
        case BlockKind::multi:
            row.options = block.options;
            if (value && value->is_array())
                for (const Json& item : *value) row.selected.append(valueText(item));
            break;
        case BlockKind::number: {
            row.unit = block.unit;
            // startText is used so the message follows what the field shows, typed text that
            // parsed to nothing included.
            const FieldLine line = numberFieldLine(block, exposure_, startText(block.id));
            row.message = line.text;
            row.messageTone = toneName(line.tone);
            break;
        }
        case BlockKind::text:
            row.multiline = block.multiline;
            break;
        case BlockKind::readings: {
            row.unit = block.unit;
            const std::vector<double> readings =
                value ? seriesValue(*value) : std::vector<double>();
            const SeriesView view = seriesView(block, readings);
            for (const SeriesView::Chip& chip : view.chips)
                row.readings.append(QVariantMap{{"text", chip.text}, {"dropped", chip.dropped}});
            row.fieldLabel = seriesFieldLabel(block, static_cast<int>(readings.size()));
            row.summaryCount = view.count;
            row.summaryValue = view.value;
            row.summaryFlagged = view.flagged;
            break;
        }
        case BlockKind::table:
            // Adding rows also needs the form to be editable.
            row.canAddRows = block.allowAddRows && editable_;
            break;
        case BlockKind::photo:
            if (hooks_.photosFor)
                for (const Photo* photo : hooks_.photosFor(block.id))
                    row.photos.append(QVariantMap{{"id", photo->id},
                                                  {"fileId", photo->fileId.value_or(QString())},
                                                  {"caption", photo->caption}});
            // The add button needs both editing and the addPhoto hook.
            row.canAddPhoto = editable_ && bool(hooks_.addPhoto);
            break;
    }
    return row;
}

}  // namespace kestrova
