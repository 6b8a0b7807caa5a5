/*
 * Shows a plan's picture as a scene-graph texture. Setting photos or fileId, or completing the
 * component, calls reload, which clears the picture, asks AppState for the file's bytes and
 * decodes them on the thread pool. Every reload takes a new generation number, and a result whose
 * number is no longer current is dropped. updatePaintNode uploads the image to a texture only when
 * imageChanged_ says it is new.
 */
#include "screens/site_plan_screen/plan_image.h"

#include <QQuickWindow>
#include <QSGImageNode>
#include <QtConcurrent>

#include "app_state/app_state.h"
#include "models/futures.h"
#include "widgets/photo_thumb.h"

namespace kestrova {

PlanImage::PlanImage(QQuickItem* parent) : QQuickItem(parent) {
    // Without this flag the scene graph never calls updatePaintNode.
    setFlag(ItemHasContents, true);
}

QObject* PlanImage::photos() const {
    return photos_;
}

void PlanImage::setPhotos(QObject* photos) {
    // An object that is not an AppState becomes null here, and reload then loads nothing.
    auto* state = qobject_cast<AppState*>(photos);
    if (state == photos_) return;
    photos_ = state;
    emit photosChanged();
    reload();
}

void PlanImage::setFileId(const QString& fileId) {
    if (fileId == fileId_) return;
    fileId_ = fileId;
    emit fileIdChanged();
    reload();
}

qreal PlanImage::aspect() const {
    if (image_.isNull()) return 4.0 / 3.0;
    // A 3000 × 2000 picture gives 1.5.
    return qreal(image_.width()) / image_.height();
}

void PlanImage::componentComplete() {
    QQuickItem::componentComplete();
    // Loading waits for the component to complete, so that photos and fileId are both set before
    // the first request.
    reload();
}

void PlanImage::setStatus(const QString& status) {
    if (status == status_) return;
    status_ = status;
    emit statusChanged();
}

void PlanImage::reload() {
    if (!isComponentComplete() || !photos_) return;
    // When fileId changes twice in a row, generations 1 and 2 both load; if the first result
    // arrives last, it no longer matches and is dropped.
    const int generation = ++generation_;
    // Clearing at once keeps the old plan from showing under the new fileId while the new one
    // loads.
    image_ = QImage();
    imageChanged_ = true;
    update();
    if (fileId_.isEmpty()) {
        setStatus(QStringLiteral("missing"));
        return;
    }
    setStatus(QStringLiteral("loading"));
    Photo file(Blank{});
    file.fileId = fileId_;
    photos_->photoBytes(file)
        .then(this,
              [](const std::optional<QByteArray>& bytes) {
                  if (!bytes || bytes->isEmpty()) return readyFuture(QImage());
                  return QtConcurrent::run(decodeThumbnail, *bytes,
                                           QSize(kLongestSide, kLongestSide), true);
              })
        .unwrap()
        .onFailed([] { return QImage(); })
        .then(this, [this, generation](const QImage& image) {
            if (generation != generation_) return;
            image_ = image;
            imageChanged_ = true;
            // Said even when the status stays "ready": the aspect is read with it.
            status_ = image.isNull() ? QStringLiteral("missing") : QStringLiteral("ready");
            emit statusChanged();
            update();
        });
}

QSGNode* PlanImage::updatePaintNode(QSGNode* old, UpdatePaintNodeData*) {
    auto* node = static_cast<QSGImageNode*>(old);
    if (image_.isNull()) {
        // With no picture the node is deleted and nothing is drawn.
        delete node;
        return nullptr;
    }
    if (!node) {
        node = window()->createImageNode();
        node->setOwnsTexture(true);
        // A new node has no texture yet, so the upload is forced whatever the flag says.
        imageChanged_ = true;
    }
    if (imageChanged_) {
        node->setTexture(window()->createTextureFromImage(image_, QQuickWindow::TextureHasMipmaps));
        imageChanged_ = false;
    }
    node->setFiltering(QSGTexture::Linear);
    node->setMipmapFiltering(QSGTexture::Linear);
    // The rectangle is set on every pass, so resizing the item stretches the existing texture
    // without uploading it again.
    node->setRect(boundingRect());
    return node;
}

}  // namespace kestrova
