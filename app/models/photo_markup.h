#pragma once

#include <QPointF>
#include <QString>
#include <optional>
#include <vector>

#include "models/json.h"

namespace kestrova {

struct Photo;

// A photo's markup is drawn over the picture and kept apart from its file, in the photo's
// "markup" key: a list of shapes, each an object
//
//   {"kind": "pen" | "arrow" | "ellipse" | "rect" | "text" | "measure",
//    "points": [[x, y], ...], "color": "#rrggbb", "text": "...", "width": w}
//
// x and y are fractions (0-1) of the width and height of the picture as it is shown upright
// (after its EXIF orientation). "width" is the stroke's width as a fraction of the picture's
// shorter side (kDefaultMarkupWidth when missing). "text" is the label of a text shape and the
// value of a measure line ("0.6 mm"); other kinds have none.
//
// Points: a pen stroke has 2 or more (at most kMaxPenPoints), a text label 1 (its top left
// corner), every other kind 2 (the arrow's tail then its head; opposite corners of the
// ellipse's or rectangle's box; the measure line's ends).
//
// The list is kept exactly as stored: an entry of an unknown kind, with points outside 0-1 or
// otherwise malformed is written back as it was read, and never drawn.

enum class MarkupKind { pen, arrow, ellipse, rect, text, measure };

inline constexpr double kDefaultMarkupWidth = 0.006;
inline constexpr double kMaxMarkupWidth = 0.1;
inline constexpr int kMaxPenPoints = 20000;

// The three colours of the tools.
inline constexpr const char* kMarkupRed = "#e53935";
inline constexpr const char* kMarkupYellow = "#ffd600";
inline constexpr const char* kMarkupWhite = "#ffffff";

QString markupKindName(MarkupKind kind);
std::optional<MarkupKind> markupKindNamed(const QString& name);

// One shape that can be drawn.
struct MarkupShape {
    MarkupKind kind = MarkupKind::pen;
    std::vector<QPointF> points;
    QString color = kMarkupRed;
    QString text;
    double width = kDefaultMarkupWidth;

    bool operator==(const MarkupShape&) const = default;
};

// The shape an entry stands for; none when it is not one that can be drawn.
std::optional<MarkupShape> drawableShape(const Json& entry);
// The shapes of a markup list that can be drawn, in stored order (later ones over earlier).
std::vector<MarkupShape> drawableShapes(const Json& markup);
bool hasDrawableMarkup(const Json& markup);
bool hasDrawableMarkup(const Photo& photo);
// The stored form of a shape, its coordinates rounded to 5 decimals.
Json markupEntry(const MarkupShape& shape);

// The markup of one photo being edited, with undo and redo. Entries that cannot be drawn are
// kept, in place, through every edit.
class MarkupEdits {
  public:
    explicit MarkupEdits(Json markup = nullptr);

    // The shapes that can be drawn, and their entries' positions in the list.
    const std::vector<MarkupShape>& shapes() const { return shapes_; }
    int count() const { return static_cast<int>(shapes_.size()); }

    // Each edit of a shape takes its index among shapes(); an index out of range changes
    // nothing. Points are kept inside 0-1.
    void add(MarkupShape shape);
    // Moves the shape by a fraction of the width and height, as far as it stays on the picture.
    void move(int index, QPointF by);
    void remove(int index);
    void setColor(int index, const QString& color);
    void setWidth(int index, double width);
    void setText(int index, const QString& text);
    // Removes every shape that can be drawn.
    void clear();

    bool canUndo() const { return at_ > 0; }
    bool canRedo() const { return at_ + 1 < history_.size(); }
    void undo();
    void redo();

    // Whether the markup differs from what it was when editing began.
    bool changed() const;
    // The markup as it now stands, for the photo's key: null when no entry is left (a photo
    // that never had markup is written as before).
    Json markup() const;

  private:
    // A state of the list: the stored entries.
    using Entries = std::vector<Json>;
    void commit(Entries entries);
    void refresh();
    // The entry's position in the list of the shape at index, or -1.
    int entryOf(int index) const;
    template <typename F>
    void editShape(int index, F&& edit);

    Json original_;
    std::vector<Entries> history_;
    size_t at_ = 0;
    std::vector<MarkupShape> shapes_;
    std::vector<int> entryIndex_;
};

}  // namespace kestrova
