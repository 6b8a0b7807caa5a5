#pragma once

#include <QtQml/qqmlregistration.h>
#include <QByteArray>
#include <QFuture>
#include <QImage>
#include <QPointer>
#include <QQuickPaintedItem>
#include <QSize>
#include <QString>
#include <vector>

#include "models/photo_markup.h"

namespace kestrova {

class AppState;

// Decodes image bytes straight to a size that covers `cover` (aspect kept, at most the
// image's own size), or with `fit` one that fits in it; a null image when the bytes are no
// picture.
QImage decodeThumbnail(const QByteArray& bytes, QSize cover, bool fit = false);

// The photo file's picture at thumbnail size: the bytes come from the application state and
// are decoded on the thread pool; a picture decoded before for the same size comes from the
// state's ThumbnailCache. A null image when there is no file id, the file is missing or it
// holds no picture.
QFuture<QImage> loadThumbnail(AppState& state, const QString& fileId, QSize cover,
                              bool fit = false);

// The picture of a photo, filling the item with rounded corners, cropped to fill (or, with
// `fit`, whole and centred), with the markup of the photo that shows the file drawn over it
// (`markedUp` while there is some). Until the picture is there (and when there is none) it
// draws nothing and `ready` is false, so that the placeholder under it shows.
class PhotoImage : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    // The application state, which gives the photo's bytes.
    Q_PROPERTY(QObject* photos READ photos WRITE setPhotos NOTIFY photosChanged REQUIRED)
    Q_PROPERTY(QString fileId READ fileId WRITE setFileId NOTIFY fileIdChanged)
    Q_PROPERTY(qreal radius READ radius WRITE setRadius NOTIFY radiusChanged)
    Q_PROPERTY(bool fit READ fit WRITE setFit NOTIFY fitChanged)
    Q_PROPERTY(bool ready READ ready NOTIFY readyChanged)
    // A picture is being read and decoded.
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)
    // The photo has markup that is drawn over its picture.
    Q_PROPERTY(bool markedUp READ markedUp NOTIFY markedUpChanged)

  public:
    explicit PhotoImage(QQuickItem* parent = nullptr);

    QObject* photos() const;
    void setPhotos(QObject* photos);
    QString fileId() const { return fileId_; }
    void setFileId(const QString& fileId);
    qreal radius() const { return radius_; }
    void setRadius(qreal radius);
    bool fit() const { return fit_; }
    void setFit(bool fit);
    bool ready() const { return !image_.isNull(); }
    bool loading() const { return loading_; }
    bool markedUp() const { return !markup_.empty(); }

    void paint(QPainter* painter) override;

  signals:
    void photosChanged();
    void fileIdChanged();
    void radiusChanged();
    void fitChanged();
    void readyChanged();
    void loadingChanged();
    void markedUpChanged();

  protected:
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;
    void componentComplete() override;

  private:
    void reload();
    void setImage(const QImage& image);
    void setLoading(bool loading);
    void findMarkup();

    QPointer<AppState> photos_;
    QString fileId_;
    qreal radius_ = 6;
    bool fit_ = false;
    QImage image_;
    QSize loadedFor_;
    int generation_ = 0;
    bool loading_ = false;
    std::vector<MarkupShape> markup_;
};

}  // namespace kestrova
