#pragma once

#include <QtQml/qqmlregistration.h>
#include <QFuture>
#include <QImage>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QQuickPaintedItem>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

#include "models/photo_markup.h"

namespace kestrova {

class AppScope;
class AppState;
struct Photo;
struct Project;
struct Structure;

// The markup of the photo in the viewer: the tools' choices, the shape being drawn, the
// selected shape, and the edits with undo and redo. Its edits are kept apart from the dialog,
// so that they are stored however the dialog ends. Points are fractions (0-1) of the picture.
class MarkupEditor : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by openPhoto")
    Q_PROPERTY(bool editable READ editable CONSTANT)
    // "pen", "arrow", "ellipse", "rect", "text" or "measure".
    Q_PROPERTY(QString tool READ tool WRITE setTool NOTIFY toolChanged)
    // "#rrggbb": one of the three colours.
    Q_PROPERTY(QString color READ color WRITE setColor NOTIFY colorChanged)
    // "thin", "medium" or "thick".
    Q_PROPERTY(QString width READ width WRITE setWidth NOTIFY widthChanged)
    // The text of the next label or measure line.
    Q_PROPERTY(QString labelText READ labelText WRITE setLabelText NOTIFY labelTextChanged)
    // Whether the tool puts a text on the picture (a label, a measured value).
    Q_PROPERTY(bool toolTakesText READ toolTakesText NOTIFY toolChanged)
    Q_PROPERTY(int count READ count NOTIFY shapesChanged)
    // What each shape is, for the list of shapes ("1. Red arrow").
    Q_PROPERTY(QStringList shapeNames READ shapeNames NOTIFY shapesChanged)
    // The selected shape, -1 for none.
    Q_PROPERTY(int selected READ selected WRITE select NOTIFY selectedChanged)
    Q_PROPERTY(bool canUndo READ canUndo NOTIFY shapesChanged)
    Q_PROPERTY(bool canRedo READ canRedo NOTIFY shapesChanged)
    // Why the last press drew nothing ("Type the label first."), or empty.
    Q_PROPERTY(QString hint READ hint NOTIFY hintChanged)

  public:
    static constexpr double kThin = 0.004;
    static constexpr double kMedium = 0.008;
    static constexpr double kThick = 0.016;

    MarkupEditor(std::shared_ptr<MarkupEdits> edits, bool editable, QObject* parent = nullptr);

    bool editable() const { return editable_; }
    QString tool() const { return markupKindName(tool_); }
    void setTool(const QString& tool);
    QString color() const { return color_; }
    // Also recolours the selected shape.
    void setColor(const QString& color);
    QString width() const;
    // Also changes the selected shape's stroke.
    void setWidth(const QString& width);
    QString labelText() const { return labelText_; }
    void setLabelText(const QString& text);
    bool toolTakesText() const;
    int count() const { return edits_->count(); }
    QStringList shapeNames() const;
    int selected() const { return selected_; }
    void select(int index);
    bool canUndo() const { return editable_ && edits_->canUndo(); }
    bool canRedo() const { return editable_ && edits_->canRedo(); }
    QString hint() const { return hint_; }

    // The shapes to draw: those kept and the one being drawn, and which is selected.
    std::vector<MarkupShape> shapesToDraw() const;

    // A stroke of the pointer on the picture: the tool's shape follows it and is kept when it
    // ends (a label is put down at once).
    void begin(QPointF at);
    void extend(QPointF at);
    void finish();
    // The tool's shape put in the middle of the picture and selected, for the keyboard.
    Q_INVOKABLE void addInMiddle();
    Q_INVOKABLE void undo();
    Q_INVOKABLE void redo();
    Q_INVOKABLE void clear();
    Q_INVOKABLE void removeSelected();
    // Moves the selected shape by fractions of the picture.
    Q_INVOKABLE void moveSelected(double dx, double dy);
    // The keys of the picture and the list of shapes: arrows move the selected shape (a
    // hundredth of the picture, with Shift a twentieth), Delete and Backspace remove it, Enter
    // puts the tool's shape in the middle. Whether the key was taken.
    Q_INVOKABLE bool key(int key, int modifiers);

  signals:
    void toolChanged();
    void colorChanged();
    void widthChanged();
    void labelTextChanged();
    void shapesChanged();
    void selectedChanged();
    void hintChanged();
    // The drawing changed: the shapes, the one being drawn, or the selection.
    void drawingChanged();

  private:
    MarkupShape newShape(std::vector<QPointF> points) const;
    void keep(MarkupShape shape);
    void edited();
    void setHint(const QString& hint);

    std::shared_ptr<MarkupEdits> edits_;
    bool editable_;
    MarkupKind tool_ = MarkupKind::pen;
    QString color_ = kMarkupRed;
    double width_ = kMedium;
    QString labelText_;
    int selected_ = -1;
    std::optional<MarkupShape> drawing_;
    QString hint_;
};

// What the photo viewer shows and the caption typed in it. The caption is kept apart from
// the dialog, so that it is stored however the dialog ends.
class PhotoViewerModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by openPhoto")
    // The application state, which gives the photo's bytes.
    Q_PROPERTY(QObject* photos READ photos CONSTANT)
    Q_PROPERTY(QString fileId READ fileId CONSTANT)
    // The caption when the viewer opened, for the field's first text.
    Q_PROPERTY(QString caption READ caption CONSTANT)
    Q_PROPERTY(bool editable READ editable CONSTANT)
    Q_PROPERTY(kestrova::MarkupEditor* markup READ markup CONSTANT)

  public:
    PhotoViewerModel(QObject* photos, const Photo& photo, bool editable,
                     std::shared_ptr<QString> typed, std::shared_ptr<MarkupEdits> markup,
                     QObject* parent = nullptr);
    // With the photo's markup edited apart from anything else.
    PhotoViewerModel(QObject* photos, const Photo& photo, bool editable,
                     std::shared_ptr<QString> typed, QObject* parent = nullptr);

    QObject* photos() const { return photos_; }
    QString fileId() const { return fileId_; }
    QString caption() const { return caption_; }
    bool editable() const { return editable_; }
    MarkupEditor* markup() const { return markup_; }

    // The caption as typed, on every edit.
    Q_INVOKABLE void setCaption(const QString& text);

  private:
    QObject* photos_;
    QString fileId_;
    QString caption_;
    bool editable_;
    std::shared_ptr<QString> typed_;
    MarkupEditor* markup_;
};

// The photo, whole and centred, with its markup drawn over it; pressing and dragging the mouse
// or a pen draws with the editor's tool while it is editable.
class MarkupCanvas : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(kestrova::MarkupEditor* editor READ editor WRITE setEditor NOTIFY editorChanged)
    // The application state, which gives the photo's bytes.
    Q_PROPERTY(QObject* photos READ photos WRITE setPhotos NOTIFY photosChanged)
    Q_PROPERTY(QString fileId READ fileId WRITE setFileId NOTIFY fileIdChanged)
    Q_PROPERTY(bool ready READ ready NOTIFY readyChanged)

  public:
    explicit MarkupCanvas(QQuickItem* parent = nullptr);

    MarkupEditor* editor() const { return editor_; }
    void setEditor(MarkupEditor* editor);
    QObject* photos() const;
    void setPhotos(QObject* photos);
    QString fileId() const { return fileId_; }
    void setFileId(const QString& fileId);
    bool ready() const { return !image_.isNull(); }

    // Where the picture is drawn in the item.
    QRectF pictureRect() const;
    void paint(QPainter* painter) override;

  signals:
    void editorChanged();
    void photosChanged();
    void fileIdChanged();
    void readyChanged();

  protected:
    bool event(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;
    void componentComplete() override;

  private:
    QPointF fractionAt(QPointF position) const;
    bool drawsAt(QPointF position) const;
    void reload();

    QPointer<MarkupEditor> editor_;
    QPointer<AppState> photos_;
    QString fileId_;
    QImage image_;
    QSizeF loadedFor_;
    int generation_ = 0;
    bool stroking_ = false;
};

// The viewer's answers: "Delete" gives kDeletePhoto; "Done" and dismissing it give anything
// else.
inline constexpr const char* kPhotoViewerDialog = "main/PhotoViewerDialog.qml";
inline constexpr const char* kDeletePhoto = "delete";

// Shows the photo viewer over the window: the photo with its markup, its caption and, when
// `editable`, the markup's tools and "Delete". Completes when the viewer has closed and what
// it changed is saved: the photo deleted (its file too) on "Delete", otherwise a changed
// caption and markup stored (the photo's file is never changed). Nothing changes when the
// photo may not be edited.
QFuture<void> openPhoto(AppScope& scope, Project& project, Structure& structure, Photo& photo,
                        bool editable);

}  // namespace kestrova
