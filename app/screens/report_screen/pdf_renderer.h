#pragma once

#include <QtQml/qqmlregistration.h>
#include <QByteArray>
#include <QFuture>
#include <QImage>
#include <QObject>
#include <QSizeF>
#include <QThreadPool>
#include <memory>
#include <vector>

namespace kestrova {

// The pages of one PDF for the preview, drawn on a thread of this object's own so that the
// window never waits for a page. The document is read there too, and lives only there.
class PdfRenderer : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the report preview")
    Q_PROPERTY(int pageCount READ pageCount NOTIFY documentChanged)

  public:
    explicit PdfRenderer(QObject* parent = nullptr);
    ~PdfRenderer() override;

    // Reads the document; the future completes once its pages can be drawn, or fails with
    // PdfError. The document before it is dropped at once.
    QFuture<void> setDocument(const QByteArray& bytes);
    void clear();

    int pageCount() const { return static_cast<int>(sizes_.size()); }
    // Height over width of a page; that of A4 for a page that is not there.
    Q_INVOKABLE double pageAspect(int page) const;
    // The page drawn `width` pixels wide; a null image when the document changed meanwhile.
    // Cancelling the future before its turn saves the work.
    QFuture<QImage> render(int page, int width);

  signals:
    void documentChanged();

  private:
    struct Worker;

    QThreadPool thread_;
    std::shared_ptr<Worker> worker_;
    int generation_ = 0;
    std::vector<QSizeF> sizes_;
};

}  // namespace kestrova
