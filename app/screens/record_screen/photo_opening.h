#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>
#include <memory>

namespace kestrova {

class ScreenController;
struct Photo;
struct Project;
struct Structure;

// Shows one of the structure's photos over a screen: the picture at 4:3 with its caption, and
// when editable "Delete" (at once, no second question) and a caption that is stored when the
// viewer closes, by "Done" or otherwise.
void showPhoto(ScreenController& from, Project& project, Structure& structure, Photo& photo,
               bool editable);

// What the photo viewer's caption field holds. The text outlives the viewer (its dialog takes
// the model with it when it closes), so that it can be read after.
class PhotoCaptionModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made with the photo viewer")
    Q_PROPERTY(QString caption READ caption WRITE setCaption)

  public:
    explicit PhotoCaptionModel(std::shared_ptr<QString> text) : text_(std::move(text)) {}
    QString caption() const { return *text_; }
    void setCaption(const QString& caption) { *text_ = caption; }

  private:
    std::shared_ptr<QString> text_;
};

}  // namespace kestrova
