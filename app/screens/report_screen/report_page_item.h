#pragma once

#include <QtQml/qqmlregistration.h>
#include <QFutureWatcher>
#include <QImage>
#include <QPointer>
#include <QQuickPaintedItem>

#include "screens/report_screen/pdf_renderer.h"

namespace kestrova {

// One page of the preview: white until the page has been drawn at the item's width (on the
// renderer's thread), then the page. A new width asks for a new drawing; meanwhile the last
// one is shown scaled.
class ReportPageItem : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(
        kestrova::PdfRenderer* renderer READ renderer WRITE setRenderer NOTIFY rendererChanged)
    Q_PROPERTY(int page READ page WRITE setPage NOTIFY pageChanged)
    // Whether the page is drawn at the width shown.
    Q_PROPERTY(bool drawn READ drawn NOTIFY drawnChanged)

  public:
    explicit ReportPageItem(QQuickItem* parent = nullptr);
    ~ReportPageItem() override;

    PdfRenderer* renderer() const { return renderer_; }
    void setRenderer(PdfRenderer* renderer);
    int page() const { return page_; }
    void setPage(int page);
    bool drawn() const { return drawn_; }

    void paint(QPainter* painter) override;

  signals:
    void rendererChanged();
    void pageChanged();
    void drawnChanged();

  protected:
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;
    void itemChange(ItemChange change, const ItemChangeData& value) override;

  private:
    // Asks for the page at the current width, unless it is drawn or asked for already.
    void request();
    void forget();
    // The drawing asked for has come.
    void takeDrawing();
    int wantedWidth() const;
    void setDrawn(bool drawn);

    QPointer<PdfRenderer> renderer_;
    int page_ = -1;
    QImage image_;
    int imageWidth_ = 0;
    // Watches the drawing asked for last; its width is 0 when none is awaited.
    QFutureWatcher<QImage> pending_;
    int pendingWidth_ = 0;
    bool drawn_ = false;
};

}  // namespace kestrova
