/*
 * Shows one preview page by asking its PdfRenderer for a drawing at the item's width in device
 * pixels, then painting the latest image scaled to the item. pending_ watches one future at a
 * time: pendingWidth_ is the width awaited and imageWidth_ the width held. request skips a width
 * that is already held or awaited. A change of renderer, page or document clears both and asks
 * again.
 */
#include "screens/report_screen/report_page_item.h"

#include <QPainter>
#include <QQuickWindow>
#include <cmath>

namespace kestrova {

ReportPageItem::ReportPageItem(QQuickItem* parent) : QQuickPaintedItem(parent) {
    // Opaque painting holds because paint always fills the whole item with white first.
    setOpaquePainting(true);
    connect(&pending_, &QFutureWatcherBase::finished, this, &ReportPageItem::takeDrawing);
}

ReportPageItem::~ReportPageItem() = default;

void ReportPageItem::setRenderer(PdfRenderer* renderer) {
    if (renderer == renderer_) return;
    // Drops every connection from the old renderer to this item, including the documentChanged
    // one.
    if (renderer_) disconnect(renderer_, nullptr, this, nullptr);
    renderer_ = renderer;
    if (renderer_)
        connect(renderer_, &PdfRenderer::documentChanged, this, [this] {
            forget();
            request();
        });
    forget();
    request();
    emit rendererChanged();
}

void ReportPageItem::setPage(int page) {
    if (page == page_) return;
    page_ = page;
    forget();
    request();
    emit pageChanged();
}

void ReportPageItem::forget() {
    // A drawing still under way is left to finish; nothing waits for it any more.
    pendingWidth_ = 0;
    image_ = {};
    imageWidth_ = 0;
    setDrawn(false);
    update();
}

int ReportPageItem::wantedWidth() const {
    // At a pixel ratio of 2, an item 300 wide asks for a drawing 600 pixels wide.
    const qreal ratio = window() ? window()->effectiveDevicePixelRatio() : 1.0;
    return static_cast<int>(std::lround(width() * ratio));
}

void ReportPageItem::request() {
    const int width = wantedWidth();
    // With no renderer, a page out of range, or a width of zero there is nothing to draw, so
    // nothing is asked for.
    if (!renderer_ || page_ < 0 || page_ >= renderer_->pageCount() || width <= 0) return;
    if (width == imageWidth_ || width == pendingWidth_) return;
    pendingWidth_ = width;
    pending_.setFuture(renderer_->render(page_, width));
}

void ReportPageItem::takeDrawing() {
    const int width = pendingWidth_;
    // If nothing is awaited, the future was cancelled, or it has no result, the current image
    // stays as it is.
    if (width == 0 || pending_.isCanceled() || pending_.future().resultCount() == 0) return;
    const QImage image = pending_.result();
    pendingWidth_ = 0;
    // A null image means the document changed while drawing, so the image held is kept.
    if (image.isNull()) return;
    image_ = image;
    imageWidth_ = width;
    setDrawn(width == wantedWidth());
    update();
    request();  // the width may have changed meanwhile
}

void ReportPageItem::setDrawn(bool drawn) {
    if (drawn == drawn_) return;
    drawn_ = drawn;
    emit drawnChanged();
}

void ReportPageItem::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) {
    QQuickPaintedItem::geometryChange(newGeometry, oldGeometry);
    // Only the width decides the drawing, so a change of height alone needs nothing.
    if (newGeometry.width() == oldGeometry.width()) return;
    setDrawn(!image_.isNull() && imageWidth_ == wantedWidth());
    request();
}

void ReportPageItem::itemChange(ItemChange change, const ItemChangeData& value) {
    QQuickPaintedItem::itemChange(change, value);
    // A new window or pixel ratio changes wantedWidth.
    if (change == ItemSceneChange || change == ItemDevicePixelRatioHasChanged) request();
}

void ReportPageItem::paint(QPainter* painter) {
    const QRectF area = boundingRect();
    painter->fillRect(area, Qt::white);
    if (image_.isNull()) return;
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->drawImage(area, image_);
}

}  // namespace kestrova
