#pragma once

#include <QtQml/qqmlregistration.h>
#include <QFuture>
#include <QObject>
#include <QString>
#include <memory>

namespace kestrova {

class AppScope;
struct Photo;
struct Project;
struct Structure;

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

  public:
    PhotoViewerModel(QObject* photos, const Photo& photo, bool editable,
                     std::shared_ptr<QString> typed, QObject* parent = nullptr);

    QObject* photos() const { return photos_; }
    QString fileId() const { return fileId_; }
    QString caption() const { return caption_; }
    bool editable() const { return editable_; }

    // The caption as typed, on every edit.
    Q_INVOKABLE void setCaption(const QString& text);

  private:
    QObject* photos_;
    QString fileId_;
    QString caption_;
    bool editable_;
    std::shared_ptr<QString> typed_;
};

// The viewer's answers: "Delete" gives kDeletePhoto; "Done" and dismissing it give anything
// else.
inline constexpr const char* kPhotoViewerDialog = "main/PhotoViewerDialog.qml";
inline constexpr const char* kDeletePhoto = "delete";

// Shows the photo viewer over the window: the photo, its caption and, when `editable`,
// "Delete". Completes when the viewer has closed and what it changed is saved: the photo
// deleted (its file too) on "Delete", otherwise a changed caption stored. Nothing changes
// when the photo may not be edited.
QFuture<void> openPhoto(AppScope& scope, Project& project, Structure& structure, Photo& photo,
                        bool editable);

}  // namespace kestrova
