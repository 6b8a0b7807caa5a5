#pragma once

#include <QtQml/qqmlregistration.h>
#include <QImage>
#include <QPointer>
#include <QQuickItem>
#include <QString>

namespace kestrova {

class AppState;

// A plan's picture, stretched over the item (the page keeps the item at the picture's shape).
// The file's bytes come from the application state and are decoded on the thread pool, at
// most kLongestSide pixels along the longer side, and drawn by the scene graph, so that
// zooming scales the item and not a repainted image.
class PlanImage : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    // The application state, which gives the file's bytes.
    Q_PROPERTY(QObject* photos READ photos WRITE setPhotos NOTIFY photosChanged)
    Q_PROPERTY(QString fileId READ fileId WRITE setFileId NOTIFY fileIdChanged)
    // "loading", "ready", or "missing" when the file is gone or holds no picture.
    Q_PROPERTY(QString status READ status NOTIFY statusChanged)
    // The picture's width over its height; 4:3 until it is there.
    Q_PROPERTY(qreal aspect READ aspect NOTIFY statusChanged)

  public:
    static constexpr int kLongestSide = 4096;

    explicit PlanImage(QQuickItem* parent = nullptr);

    QObject* photos() const;
    void setPhotos(QObject* photos);
    QString fileId() const { return fileId_; }
    void setFileId(const QString& fileId);
    QString status() const { return status_; }
    qreal aspect() const;

  signals:
    void photosChanged();
    void fileIdChanged();
    void statusChanged();

  protected:
    QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData* data) override;
    void componentComplete() override;

  private:
    void reload();
    void setStatus(const QString& status);

    QPointer<AppState> photos_;
    QString fileId_;
    QString status_ = QStringLiteral("loading");
    QImage image_;
    bool imageChanged_ = false;
    int generation_ = 0;
};

}  // namespace kestrova
