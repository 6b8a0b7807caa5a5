/*
 * Reads, writes and edits the JSON list of markup shapes drawn over a photo. drawableShape checks
 * one stored entry against the format and returns it as a MarkupShape or rejects it, and
 * markupEntry writes a shape back in stored form. MarkupEdits keeps a history of entry lists: each
 * edit copies the current list, changes the copy, and commit appends it as a new state, dropping
 * any states that could have been redone. refresh then rebuilds the drawable shapes and the map
 * from each shape's index to its entry's position. Entries that fail the checks stay in the list
 * untouched and are skipped when shapes are counted or indexed.
 */
#include "models/photo_markup.h"

#include <algorithm>
#include <cmath>

#include "models/project.h"

namespace kestrova {
namespace {

// Kept in the order of MarkupKind's enumerators, because names and kinds convert through the
// enum's integer value.
constexpr const char* kKindNames[] = {"pen", "arrow", "ellipse", "rect", "text", "measure"};

// A coordinate must be a finite number from 0 to 1 inclusive; an integer counts as well, so 1
// reads as 1.0.
std::optional<double> fraction(const Json& value) {
    if (!value.is_number()) return std::nullopt;
    const double number = value.get<double>();
    if (!std::isfinite(number) || number < 0 || number > 1) return std::nullopt;
    return number;
}

// Exactly '#' followed by six hex digits. A character outside Latin-1 turns into 0 under toLatin1
// and so fails the check.
bool isColor(const QString& text) {
    if (text.size() != 7 || text[0] != u'#') return false;
    for (qsizetype i = 1; i < 7; ++i)
        if (!std::isxdigit(text[i].toLatin1())) return false;
    return true;
}

// Only pen strokes may have a variable count, from 2 to kMaxPenPoints. A text label has 1 point
// and every other kind has exactly 2.
bool pointCountFits(MarkupKind kind, size_t count) {
    switch (kind) {
        case MarkupKind::pen:
            return count >= 2 && count <= static_cast<size_t>(kMaxPenPoints);
        case MarkupKind::text:
            return count == 1;
        default:
            return count == 2;
    }
}

// Keeps 5 decimals, so 0.123456 is stored as 0.12346.
double rounded(double value) {
    return std::round(value * 100000) / 100000;
}

// Pulls each coordinate into 0-1: 1.2 becomes 1 and -0.1 becomes 0.
QPointF clamped(QPointF point) {
    return {std::clamp(point.x(), 0.0, 1.0), std::clamp(point.y(), 0.0, 1.0)};
}

}  // namespace

QString markupKindName(MarkupKind kind) {
    // Makes no range check, so kind must be one of the six enumerators.
    return kKindNames[static_cast<int>(kind)];
}

std::optional<MarkupKind> markupKindNamed(const QString& name) {
    for (int i = 0; i < static_cast<int>(std::size(kKindNames)); ++i)
        if (name == QLatin1String(kKindNames[i])) return static_cast<MarkupKind>(i);
    return std::nullopt;
}

// Checks kind, points, colour, text and width in that order, and the first failure rejects the
// whole entry. A missing text or width keeps MarkupShape's default.
std::optional<MarkupShape> drawableShape(const Json& entry) {
    if (!entry.is_object()) return std::nullopt;
    const auto kindKey = entry.find("kind");
    if (kindKey == entry.end() || !kindKey->is_string()) return std::nullopt;
    const std::optional<MarkupKind> kind =
        markupKindNamed(toQString(kindKey->get_ref<const std::string&>()));
    if (!kind) return std::nullopt;
    MarkupShape shape;
    shape.kind = *kind;

    const auto points = entry.find("points");
    // The count is checked before any point is read, so an oversized pen stroke is rejected
    // without reading its points.
    if (points == entry.end() || !points->is_array() || !pointCountFits(*kind, points->size()))
        return std::nullopt;
    shape.points.reserve(points->size());
    for (const Json& point : *points) {
        if (!point.is_array() || point.size() != 2) return std::nullopt;
        const std::optional<double> x = fraction(point[0]), y = fraction(point[1]);
        if (!x || !y) return std::nullopt;
        shape.points.emplace_back(*x, *y);
    }

    const auto color = entry.find("color");
    if (color == entry.end() || !color->is_string()) return std::nullopt;
    // Stored in lowercase, so "#E53935" and "#e53935" make equal shapes.
    shape.color = toQString(color->get_ref<const std::string&>()).toLower();
    if (!isColor(shape.color)) return std::nullopt;

    if (const auto text = entry.find("text"); text != entry.end()) {
        if (!text->is_string()) return std::nullopt;
        shape.text = toQString(text->get_ref<const std::string&>());
    }
    // A text shape with only blanks has nothing to draw. Text on a kind other than text or measure
    // is dropped rather than rejected.
    if (shape.kind == MarkupKind::text && shape.text.trimmed().isEmpty()) return std::nullopt;
    if (shape.kind != MarkupKind::text && shape.kind != MarkupKind::measure) shape.text.clear();

    if (const auto width = entry.find("width"); width != entry.end()) {
        if (!width->is_number()) return std::nullopt;
        shape.width = width->get<double>();
        // A width that is zero, negative, not finite or above kMaxMarkupWidth rejects the entry.
        // Nothing is clamped here, unlike in add and setWidth.
        if (!std::isfinite(shape.width) || shape.width <= 0 || shape.width > kMaxMarkupWidth)
            return std::nullopt;
    }
    return shape;
}

std::vector<MarkupShape> drawableShapes(const Json& markup) {
    std::vector<MarkupShape> out;
    if (!markup.is_array()) return out;
    for (const Json& entry : markup)
        if (std::optional<MarkupShape> shape = drawableShape(entry)) out.push_back(*shape);
    return out;
}

bool hasDrawableMarkup(const Json& markup) {
    if (!markup.is_array()) return false;
    return std::any_of(markup.begin(), markup.end(),
                       [](const Json& entry) { return drawableShape(entry).has_value(); });
}

bool hasDrawableMarkup(const Photo& photo) {
    return hasDrawableMarkup(photo.markup);
}

Json markupEntry(const MarkupShape& shape) {
    Json entry = objectWithCapacity(5);
    entry["kind"] = toStd(markupKindName(shape.kind));
    Json points = Json::array();
    for (const QPointF& point : shape.points)
        points.push_back(Json::array({rounded(point.x()), rounded(point.y())}));
    entry["points"] = std::move(points);
    entry["color"] = toStd(shape.color);
    if (shape.kind == MarkupKind::text || shape.kind == MarkupKind::measure)
        entry["text"] = toStd(shape.text);
    entry["width"] = rounded(shape.width);
    return entry;
}

// MarkupEdits

MarkupEdits::MarkupEdits(Json markup) : original_(std::move(markup)) {
    // The first history state is the list as stored; markup that is not an array, null included,
    // starts as an empty list.
    Entries entries;
    if (original_.is_array()) entries.assign(original_.begin(), original_.end());
    history_.push_back(std::move(entries));
    refresh();
}

void MarkupEdits::refresh() {
    shapes_.clear();
    entryIndex_.clear();
    // entryIndex_[k] is the position in the current entries of the k-th drawable shape, so shapes_
    // and entryIndex_ grow together and keep the same length.
    const Entries& entries = history_[at_];
    for (size_t i = 0; i < entries.size(); ++i) {
        if (std::optional<MarkupShape> shape = drawableShape(entries[i])) {
            shapes_.push_back(std::move(*shape));
            entryIndex_.push_back(static_cast<int>(i));
        }
    }
}

void MarkupEdits::commit(Entries entries) {
    // An edit that leaves the list unchanged adds no history step, so undo never steps onto an
    // identical state. Otherwise the states past at_ are cut off before the new state is pushed.
    if (entries == history_[at_]) return;
    history_.resize(at_ + 1);
    history_.push_back(std::move(entries));
    ++at_;
    refresh();
}

int MarkupEdits::entryOf(int index) const {
    return index >= 0 && index < count() ? entryIndex_[static_cast<size_t>(index)] : -1;
}

template <typename F>
void MarkupEdits::editShape(int index, F&& edit) {
    const int entry = entryOf(index);
    if (entry < 0) return;
    // Edits a copy of the parsed shape, then writes only the known keys over the stored entry.
    MarkupShape shape = shapes_[static_cast<size_t>(index)];
    edit(shape);
    Entries entries = history_[at_];
    Json& stored = entries[static_cast<size_t>(entry)];
    // Keys this program does not know stay as they were.
    const Json written = markupEntry(shape);
    for (auto it = written.begin(); it != written.end(); ++it) stored[it.key()] = it.value();
    // markupEntry writes no text for these kinds, so a text key left over from the stored entry
    // would survive the merge without this erase.
    if (shape.kind != MarkupKind::text && shape.kind != MarkupKind::measure) stored.erase("text");
    commit(std::move(entries));
}

void MarkupEdits::add(MarkupShape shape) {
    for (QPointF& point : shape.points) point = clamped(point);
    // Clamping comes before the entry is written. What still fails the check, such as a bad
    // colour, a wrong point count or a blank label, is dropped without any commit.
    shape.width = std::clamp(shape.width, 0.0005, kMaxMarkupWidth);
    Entries entries = history_[at_];
    entries.push_back(markupEntry(shape));
    if (!drawableShape(entries.back())) return;
    commit(std::move(entries));
}

void MarkupEdits::move(int index, QPointF by) {
    editShape(index, [by](MarkupShape& shape) {
        // As far as the box of its points stays on the picture.
        double left = 1, top = 1, right = 0, bottom = 0;
        for (const QPointF& p : shape.points) {
            left = std::min(left, p.x());
            right = std::max(right, p.x());
            top = std::min(top, p.y());
            bottom = std::max(bottom, p.y());
        }
        // With right at 0.7, a request of by.x = 0.5 is cut to dx = 0.3, so the shape keeps its
        // form instead of being squashed at the edge.
        const double dx = std::clamp(by.x(), -left, 1 - right);
        const double dy = std::clamp(by.y(), -top, 1 - bottom);
        for (QPointF& p : shape.points) p = clamped(p + QPointF(dx, dy));
    });
}

void MarkupEdits::remove(int index) {
    const int entry = entryOf(index);
    if (entry < 0) return;
    Entries entries = history_[at_];
    entries.erase(entries.begin() + entry);
    commit(std::move(entries));
}

void MarkupEdits::setColor(int index, const QString& color) {
    // The colour is checked before the edit, so a bad colour changes nothing and adds no history
    // step.
    if (!isColor(color.toLower())) return;
    editShape(index, [&](MarkupShape& shape) { shape.color = color.toLower(); });
}

void MarkupEdits::setWidth(int index, double width) {
    if (!std::isfinite(width)) return;
    editShape(index, [&](MarkupShape& shape) {
        // A width out of range is clamped, not refused: 0 becomes 0.0005 and 0.5 becomes
        // kMaxMarkupWidth.
        shape.width = std::clamp(width, 0.0005, kMaxMarkupWidth);
    });
}

void MarkupEdits::setText(int index, const QString& text) {
    const int entry = entryOf(index);
    if (entry < 0) return;
    const MarkupKind kind = shapes_[static_cast<size_t>(index)].kind;
    // A blank label would make a text entry undrawable, and kinds without text refuse any text.
    if (kind == MarkupKind::text && text.trimmed().isEmpty()) return;
    if (kind != MarkupKind::text && kind != MarkupKind::measure) return;
    editShape(index, [&](MarkupShape& shape) { shape.text = text; });
}

void MarkupEdits::clear() {
    Entries entries = history_[at_];
    // Entries that cannot be drawn survive a clear, so the list may still not be empty afterwards.
    std::erase_if(entries, [](const Json& entry) { return drawableShape(entry).has_value(); });
    commit(std::move(entries));
}

void MarkupEdits::undo() {
    if (!canUndo()) return;
    --at_;
    refresh();
}

void MarkupEdits::redo() {
    if (!canRedo()) return;
    ++at_;
    refresh();
}

bool MarkupEdits::changed() const {
    // Undoing every edit gives back original_ itself through markup(), so changed() is then false
    // even when the original was not an array.
    return markup() != original_;
}

Json MarkupEdits::markup() const {
    const Entries& entries = history_[at_];
    // Any state equal to the first state gives the original exactly as read. A list emptied by
    // edits becomes null, which Photo::toJson leaves out of the photo.
    if (entries == history_.front()) return original_;
    if (entries.empty()) return nullptr;
    return Json(entries);
}

}  // namespace kestrova
