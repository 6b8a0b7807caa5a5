/*
 * Lets the photo viewer draw markup over a photo and stores what was edited once the dialog
 * closes. MarkupEditor keeps the tool, colour, width and label choices, turns pointer strokes
 * given as fractions (0-1) of the picture into shapes, and adds them to the shared MarkupEdits
 * with undo and redo. MarkupCanvas loads the photo's thumbnail, maps mouse and pen positions to
 * those fractions for the editor's begin, extend and finish, and repaints whenever the editor
 * emits drawingChanged. openPhoto shares a caption string and the edits between the dialog's model
 * and the code that runs on its answer, so that code can delete the photo or copy a changed
 * caption and markup back and save the project.
 */
#include "main/photo_viewer.h"

#include <QPainter>
#include <QPainterPath>
#include <QQuickWindow>
#include <QTabletEvent>
#include <algorithm>

#include "app_state/app_state.h"
#include "main/app_scope.h"
#include "models/futures.h"
#include "models/markup_painter.h"
#include "models/project.h"
#include "widgets/photo_thumb.h"
#include "widgets/structure_label.h"

namespace kestrova {
namespace {

// A pen stroke takes a point once the pointer has gone this far (a fraction of the picture).
constexpr double kPenStep = 0.002;
// A shape drawn smaller than this is taken for a slip and dropped.
constexpr double kSmallest = 0.01;

// Any string other than the three markup colours is named "Coloured".
QString colorName(const QString& color) {
    if (color == QLatin1String(kMarkupRed)) return QStringLiteral("Red");
    if (color == QLatin1String(kMarkupYellow)) return QStringLiteral("Yellow");
    if (color == QLatin1String(kMarkupWhite)) return QStringLiteral("White");
    return QStringLiteral("Coloured");
}

// Builds the text for the list of shapes, e.g. a yellow arrow gives "Yellow arrow" and a white
// label reading Crack gives "White label “Crack”".
QString shapeName(const MarkupShape& shape) {
    const QString color = colorName(shape.color);
    switch (shape.kind) {
        case MarkupKind::pen:
            return color + " pen line";
        case MarkupKind::arrow:
            return color + " arrow";
        case MarkupKind::ellipse:
            return color + " ellipse";
        case MarkupKind::rect:
            return color + " rectangle";
        case MarkupKind::text:
            return color + " label \u201c" + shape.text + "\u201d";
        case MarkupKind::measure:
            // A measure line with a blank text leaves the value off, giving "Red measure line"
            // rather than a trailing space.
            return shape.text.trimmed().isEmpty() ? color + " measure line"
                                                  : color + " measure line " + shape.text;
    }
    // Reached only for a kind outside the enum's cases.
    return color;
}

// The box starts inverted (left and top at 1, right and bottom at 0), so the first point sets it;
// the result is the larger of the bounding box's width and height, e.g. (0.2, 0.3) and (0.21,
// 0.35) give max(0.01, 0.05) = 0.05.
double extent(const std::vector<QPointF>& points) {
    double left = 1, top = 1, right = 0, bottom = 0;
    for (const QPointF& p : points) {
        left = std::min(left, p.x());
        right = std::max(right, p.x());
        top = std::min(top, p.y());
        bottom = std::max(bottom, p.y());
    }
    return std::max(right - left, bottom - top);
}

}  // namespace

// MarkupEditor

MarkupEditor::MarkupEditor(std::shared_ptr<MarkupEdits> edits, bool editable, QObject* parent)
    : QObject(parent), edits_(std::move(edits)), editable_(editable) {}

// Unknown names and the tool already chosen are ignored; the hint is cleared because it was about
// the previous tool.
void MarkupEditor::setTool(const QString& tool) {
    const std::optional<MarkupKind> kind = markupKindNamed(tool);
    if (!kind || *kind == tool_) return;
    tool_ = *kind;
    setHint({});
    emit toolChanged();
}

// Only the three markup colours are taken; the selected shape is recoloured even when the colour
// was already chosen, so picking it again applies it to a selected shape of another colour.
void MarkupEditor::setColor(const QString& color) {
    if (color != QLatin1String(kMarkupRed) && color != QLatin1String(kMarkupYellow) &&
        color != QLatin1String(kMarkupWhite))
        return;
    if (color != color_) {
        color_ = color;
        emit colorChanged();
    }
    if (editable_ && selected_ >= 0 && edits_->shapes()[size_t(selected_)].color != color) {
        edits_->setColor(selected_, color);
        edited();
    }
}

// Any width other than thin or thick reads as "medium".
QString MarkupEditor::width() const {
    if (width_ == kThin) return QStringLiteral("thin");
    if (width_ == kThick) return QStringLiteral("thick");
    return QStringLiteral("medium");
}

// An unknown name maps to 0 and leaves the width and the selected shape as they were.
void MarkupEditor::setWidth(const QString& width) {
    const double value = width == QLatin1String("thin")     ? kThin
                         : width == QLatin1String("thick")  ? kThick
                         : width == QLatin1String("medium") ? kMedium
                                                            : 0;
    if (value == 0) return;
    if (value != width_) {
        width_ = value;
        emit widthChanged();
    }
    if (editable_ && selected_ >= 0 && edits_->shapes()[size_t(selected_)].width != value) {
        edits_->setWidth(selected_, value);
        edited();
    }
}

// Changes only the text of shapes drawn later; non-blank text clears the "Type the label first."
// hint.
void MarkupEditor::setLabelText(const QString& text) {
    if (text == labelText_) return;
    labelText_ = text;
    if (!text.trimmed().isEmpty()) setHint({});
    emit labelTextChanged();
}

bool MarkupEditor::toolTakesText() const {
    return tool_ == MarkupKind::text || tool_ == MarkupKind::measure;
}

// Numbered from 1, so the shape at index i is listed as "i+1. ...".
QStringList MarkupEditor::shapeNames() const {
    QStringList names;
    int number = 0;
    for (const MarkupShape& shape : edits_->shapes())
        names.append(QString::number(++number) + ". " + shapeName(shape));
    return names;
}

// An index out of range becomes -1, so select(7) with three shapes clears the selection;
// drawingChanged is also emitted because the canvas marks the selected shape.
void MarkupEditor::select(int index) {
    if (index < -1 || index >= count()) index = -1;
    if (index == selected_) return;
    selected_ = index;
    emit selectedChanged();
    emit drawingChanged();
}

// The shape being drawn is shown only once it has two points, so a press without a move draws
// nothing yet.
std::vector<MarkupShape> MarkupEditor::shapesToDraw() const {
    std::vector<MarkupShape> shapes = edits_->shapes();
    if (drawing_ && drawing_->points.size() >= 2) shapes.push_back(*drawing_);
    return shapes;
}

// Only the text and measure tools carry the label text, trimmed.
MarkupShape MarkupEditor::newShape(std::vector<QPointF> points) const {
    MarkupShape shape;
    shape.kind = tool_;
    shape.points = std::move(points);
    shape.color = color_;
    shape.width = width_;
    if (toolTakesText()) shape.text = labelText_.trimmed();
    return shape;
}

// A label is kept at once with its single point, or refused with a hint when blank; every other
// tool starts drawing_, which is kept only by finish.
void MarkupEditor::begin(QPointF at) {
    if (!editable_) return;
    if (tool_ == MarkupKind::text) {
        if (labelText_.trimmed().isEmpty()) {
            setHint(QStringLiteral("Type the label first."));
            return;
        }
        keep(newShape({at}));
        return;
    }
    drawing_ = newShape({at});
}

// The pen adds a point only after moving at least kPenStep and while below kMaxPenPoints; the
// other tools keep just the press point and the latest one, e.g. an arrow pressed at (0.1, 0.1)
// and dragged through (0.3, 0.2) to (0.4, 0.5) ends with [(0.1, 0.1), (0.4, 0.5)].
void MarkupEditor::extend(QPointF at) {
    if (!drawing_) return;
    std::vector<QPointF>& points = drawing_->points;
    if (tool_ == MarkupKind::pen) {
        if (QLineF(points.back(), at).length() < kPenStep) return;
        if (points.size() >= size_t(kMaxPenPoints)) return;
        points.push_back(at);
    } else {
        points.resize(1);
        points.push_back(at);
    }
    emit drawingChanged();
}

// drawing_ is cleared before keep, so the refresh that keep triggers does not also draw it as the
// shape in progress.
void MarkupEditor::finish() {
    if (!drawing_) return;
    MarkupShape shape = std::move(*drawing_);
    drawing_.reset();
    // A shape under kSmallest is dropped, e.g. an arrow from (0.5, 0.5) to (0.505, 0.5) has extent
    // 0.005; drawingChanged then clears its preview.
    if (shape.points.size() >= 2 && extent(shape.points) >= kSmallest)
        keep(std::move(shape));
    else
        emit drawingChanged();
}

// Fixed shapes around the centre; a label goes through begin, so a blank label text gives the hint
// instead.
void MarkupEditor::addInMiddle() {
    if (!editable_) return;
    switch (tool_) {
        case MarkupKind::pen:
            keep(newShape({{0.4, 0.5}, {0.45, 0.45}, {0.5, 0.5}, {0.55, 0.55}, {0.6, 0.5}}));
            break;
        case MarkupKind::arrow:
            keep(newShape({{0.35, 0.65}, {0.5, 0.5}}));
            break;
        case MarkupKind::ellipse:
        case MarkupKind::rect:
            keep(newShape({{0.4, 0.4}, {0.6, 0.6}}));
            break;
        case MarkupKind::text:
            begin({0.45, 0.45});
            break;
        case MarkupKind::measure:
            keep(newShape({{0.4, 0.5}, {0.6, 0.5}}));
            break;
    }
}

// The count is compared so the last shape is selected only when the edits grew.
void MarkupEditor::keep(MarkupShape shape) {
    const int before = count();
    edits_->add(std::move(shape));
    setHint({});
    edited();
    if (count() > before) select(count() - 1);
}

// canUndo and canRedo are false when not editable, so these do nothing then.
void MarkupEditor::undo() {
    if (!canUndo()) return;
    edits_->undo();
    edited();
}

void MarkupEditor::redo() {
    if (!canRedo()) return;
    edits_->redo();
    edited();
}

void MarkupEditor::clear() {
    if (!editable_) return;
    edits_->clear();
    edited();
}

// Afterwards the shape now at the same index is selected, or the last one: removing index 2 of
// three selects 1, removing the only shape selects -1.
void MarkupEditor::removeSelected() {
    if (!editable_ || selected_ < 0) return;
    const int removed = selected_;
    edits_->remove(removed);
    edited();
    select(std::min(removed, count() - 1));
}

void MarkupEditor::moveSelected(double dx, double dy) {
    if (!editable_ || selected_ < 0) return;
    edits_->move(selected_, {dx, dy});
    edited();
}

// Up is a negative step because y grows downward; false is returned for keys not taken, and for
// arrows and Delete with nothing selected, so the caller can handle them.
bool MarkupEditor::key(int key, int modifiers) {
    if (!editable_) return false;
    const double step = (modifiers & Qt::ShiftModifier) ? 0.05 : 0.01;
    switch (key) {
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Up:
        case Qt::Key_Down:
            if (selected_ < 0) return false;
            moveSelected(key == Qt::Key_Left    ? -step
                         : key == Qt::Key_Right ? step
                                                : 0,
                         key == Qt::Key_Up     ? -step
                         : key == Qt::Key_Down ? step
                                               : 0);
            return true;
        case Qt::Key_Delete:
        case Qt::Key_Backspace:
            if (selected_ < 0) return false;
            removeSelected();
            return true;
        default:
            return false;
    }
}

// The selection is clamped first because undo, clear or remove may shrink the shapes; clearing all
// leaves -1.
void MarkupEditor::edited() {
    if (selected_ >= count()) select(count() - 1);
    emit shapesChanged();
    emit drawingChanged();
}

void MarkupEditor::setHint(const QString& hint) {
    if (hint == hint_) return;
    hint_ = hint;
    emit hintChanged();
}

// PhotoViewerModel

PhotoViewerModel::PhotoViewerModel(QObject* photos, const Photo& photo, bool editable,
                                   std::shared_ptr<QString> typed,
                                   std::shared_ptr<MarkupEdits> markup, QObject* parent)
    : QObject(parent),
      photos_(photos),
      fileId_(photo.fileId.value_or(QString())),
      caption_(photo.caption),
      editable_(editable),
      typed_(std::move(typed)),
      markup_(new MarkupEditor(std::move(markup), editable, this)) {}

// Gives the viewer its own MarkupEdits copied from the photo, so these edits are reachable only
// through this model.
PhotoViewerModel::PhotoViewerModel(QObject* photos, const Photo& photo, bool editable,
                                   std::shared_ptr<QString> typed, QObject* parent)
    : PhotoViewerModel(photos, photo, editable, std::move(typed),
                       std::make_shared<MarkupEdits>(photo.markup), parent) {}

// typed_ is the string openPhoto compares after the dialog closes; when not editable the photo's
// caption stays.
void PhotoViewerModel::setCaption(const QString& text) {
    if (editable_) *typed_ = text;
}

// MarkupCanvas

MarkupCanvas::MarkupCanvas(QQuickItem* parent) : QQuickPaintedItem(parent) {
    setAntialiasing(true);
    setAcceptedMouseButtons(Qt::LeftButton);
}

// The old editor is disconnected so its changes stop repainting this item.
void MarkupCanvas::setEditor(MarkupEditor* editor) {
    if (editor == editor_) return;
    if (editor_) disconnect(editor_, nullptr, this, nullptr);
    editor_ = editor;
    if (editor) connect(editor, &MarkupEditor::drawingChanged, this, [this] { update(); });
    emit editorChanged();
    update();
}

QObject* MarkupCanvas::photos() const {
    return photos_;
}

// A non-AppState object becomes null, and reload then does nothing.
void MarkupCanvas::setPhotos(QObject* photos) {
    auto* state = qobject_cast<AppState*>(photos);
    if (state == photos_) return;
    photos_ = state;
    emit photosChanged();
    reload();
}

void MarkupCanvas::setFileId(const QString& fileId) {
    if (fileId == fileId_) return;
    fileId_ = fileId;
    emit fileIdChanged();
    reload();
}

// Only growing past the size last loaded for reloads; shrinking reuses the larger image scaled
// down.
void MarkupCanvas::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) {
    QQuickPaintedItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.width() > loadedFor_.width() || newGeometry.height() > loadedFor_.height())
        reload();
}

void MarkupCanvas::componentComplete() {
    QQuickPaintedItem::componentComplete();
    reload();
}

// The thumbnail is asked for at the item's size times the device pixel ratio, e.g. 400×300 at
// ratio 2 gives 800×600; each call takes a new generation and a reply from an earlier one is
// dropped, so a slow older load cannot replace a newer image.
void MarkupCanvas::reload() {
    if (!isComponentComplete() || !photos_ || width() <= 0 || height() <= 0) return;
    const qreal ratio = window() ? window()->effectiveDevicePixelRatio() : 1.0;
    loadedFor_ = size();
    const int generation = ++generation_;
    loadThumbnail(*photos_, fileId_, (size() * ratio).toSize(), true)
        .then(this, [this, generation](const QImage& image) {
            if (generation != generation_) return;
            const bool was = ready();
            image_ = image;
            if (was != ready()) emit readyChanged();
            update();
        });
}

// Fits the image inside the item keeping its shape and centres it, e.g. a 1000×500 image in a
// 400×400 item is shown 400×200 from y = 100; empty while no image is loaded.
QRectF MarkupCanvas::pictureRect() const {
    if (image_.isNull()) return {};
    const QSizeF shown = QSizeF(image_.size()).scaled(size(), Qt::KeepAspectRatio);
    return {QPointF((width() - shown.width()) / 2, (height() - shown.height()) / 2), shown};
}

void MarkupCanvas::paint(QPainter* painter) {
    if (image_.isNull()) return;
    painter->setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    const QRectF picture = pictureRect();
    painter->drawImage(picture, image_);
    if (!editor_) return;
    MarkupStyle style;
    style.minStroke = 1.5;
    style.minText = 11;
    style.selected = editor_->selected();
    paintMarkup(*painter, picture, editor_->shapesToDraw(), style);
}

// Clamped to 0-1, so a drag past the picture's edge stays on that edge.
QPointF MarkupCanvas::fractionAt(QPointF position) const {
    const QRectF picture = pictureRect();
    return {std::clamp((position.x() - picture.left()) / picture.width(), 0.0, 1.0),
            std::clamp((position.y() - picture.top()) / picture.height(), 0.0, 1.0)};
}

// Presses in the bars beside the centred picture, or with no editable editor, do not start a
// stroke.
bool MarkupCanvas::drawsAt(QPointF position) const {
    return editor_ && editor_->editable() && pictureRect().contains(position);
}

bool MarkupCanvas::event(QEvent* event) {
    // A pen's own events, where the window hands them to items; otherwise they come as the
    // mouse's.
    switch (event->type()) {
        case QEvent::TabletPress: {
            auto* tablet = static_cast<QTabletEvent*>(event);
            // Off the picture the pen event gets the default handling, which may deliver it as a
            // mouse press.
            if (!drawsAt(tablet->position())) return QQuickPaintedItem::event(event);
            forceActiveFocus(Qt::MouseFocusReason);
            stroking_ = true;
            editor_->begin(fractionAt(tablet->position()));
            tablet->accept();
            return true;
        }
        // Moves and the release count only for a stroke begun here; the release adds its own point
        // before finishing.
        case QEvent::TabletMove:
        case QEvent::TabletRelease: {
            auto* tablet = static_cast<QTabletEvent*>(event);
            if (!stroking_ || !editor_) return QQuickPaintedItem::event(event);
            editor_->extend(fractionAt(tablet->position()));
            if (event->type() == QEvent::TabletRelease) {
                stroking_ = false;
                editor_->finish();
            }
            tablet->accept();
            return true;
        }
        default:
            return QQuickPaintedItem::event(event);
    }
}

// Ignoring the press leaves it to the items below, such as the dialog's scrolling area.
void MarkupCanvas::mousePressEvent(QMouseEvent* event) {
    if (!drawsAt(event->position())) {
        event->ignore();
        return;
    }
    forceActiveFocus(Qt::MouseFocusReason);
    // The dialog's scrolling area does not take over a stroke.
    setKeepMouseGrab(true);
    stroking_ = true;
    editor_->begin(fractionAt(event->position()));
}

void MarkupCanvas::mouseMoveEvent(QMouseEvent* event) {
    if (stroking_ && editor_) editor_->extend(fractionAt(event->position()));
}

// The grab is released first, even when no stroke was under way.
void MarkupCanvas::mouseReleaseEvent(QMouseEvent* event) {
    setKeepMouseGrab(false);
    if (!stroking_ || !editor_) return;
    stroking_ = false;
    editor_->extend(fractionAt(event->position()));
    editor_->finish();
}

// openPhoto

QFuture<void> openPhoto(AppScope& scope, Project& project, Structure& structure, Photo& photo,
                        bool editable) {
    // typed and markup are shared between the dialog's model and the continuation, so they outlive
    // the model and hold what was edited however the dialog ends.
    auto typed = std::make_shared<QString>(photo.caption);
    auto markup = std::make_shared<MarkupEdits>(photo.markup);
    AppState& state = scope.state();
    DialogRequest request{
        kPhotoViewerDialog,
        {{"title", "Photo of " + structureLabel(structure)}},
        std::make_unique<PhotoViewerModel>(scope.stateObject(), photo, editable, typed, markup)};
    return scope.dialogs()
        .request(std::move(request))
        .then(&state,
              [&state, &project, &structure, &photo, editable, typed,
               markup](const QVariant& answer) -> QFuture<void> {
                  // The photo may have gone while the viewer was open.
                  if (!editable || !structure.photos.contains(&photo)) return readyFuture();
                  // Only a non-dismissed answer equal to kDeletePhoto deletes; "Done" and
                  // dismissing fall through to saving.
                  if (!dismissed(answer) && answer.toString() == QLatin1String(kDeletePhoto))
                      return state.deletePhoto(project, structure, photo);
                  // The project is saved only when the caption or the markup changed; unchanged
                  // markup is not copied back.
                  const bool captionChanged = *typed != photo.caption;
                  const bool markupChanged = markup->changed();
                  if (!captionChanged && !markupChanged) return readyFuture();
                  photo.caption = *typed;
                  if (markupChanged) photo.markup = markup->markup();
                  return state.saveProject(project);
              })
        .unwrap();
}

}  // namespace kestrova
