/*
 * Reads and draws PDF pages in a pool of exactly one thread that never expires, so the PdfPages
 * object is made, used and destroyed on that one thread. Worker is shared by pointer with every
 * task and holds the document together with the generation it was read for. clear and every
 * setDocument raise generation_. Work tagged with an older generation is dropped, both on the
 * thread and when its result returns to this object's thread.
 */
#include "screens/report_screen/pdf_renderer.h"

#include <QPromise>
#include <QtConcurrent/QtConcurrentRun>
#include <exception>

#include "platform/pdf_pages.h"

namespace kestrova {

// What lives on the renderer's thread only.
struct PdfRenderer::Worker {
    std::unique_ptr<PdfPages> pages;
    // The generation of the read that made pages. render compares its own tag against it.
    int generation = 0;
};

PdfRenderer::PdfRenderer(QObject* parent) : QObject(parent), worker_(std::make_shared<Worker>()) {
    thread_.setMaxThreadCount(1);
    // The same thread for the document's whole life.
    thread_.setExpiryTimeout(-1);
}

PdfRenderer::~PdfRenderer() {
    // Tasks not yet started are removed first, so the reset below is the last thing the thread
    // does.
    thread_.clear();
    // The document goes on the thread it was read on.
    thread_.start([worker = worker_] { worker->pages.reset(); });
    thread_.waitForDone();
}

QFuture<void> PdfRenderer::setDocument(const QByteArray& bytes) {
    clear();
    const int generation = generation_;
    auto read = QtConcurrent::run(
        &thread_, [worker = worker_, bytes, generation](QPromise<std::vector<QSizeF>>& promise) {
            try {
                worker->pages = std::make_unique<PdfPages>(bytes);
                worker->generation = generation;
                std::vector<QSizeF> sizes;
                for (int page = 0; page < worker->pages->count(); ++page)
                    sizes.push_back(worker->pages->pageSize(page));
                promise.addResult(std::move(sizes));
            } catch (...) {
                worker->pages.reset();
                promise.setException(std::current_exception());
            }
        });
    // Runs on this object's thread. If setDocument or clear ran meanwhile, these sizes belong to
    // an older document and are ignored. A failed read passes its exception on to the returned
    // future.
    return read.then(this, [this, generation](const std::vector<QSizeF>& sizes) {
        if (generation != generation_) return;
        sizes_ = sizes;
        emit documentChanged();
    });
}

void PdfRenderer::clear() {
    ++generation_;
    // No documentChanged is sent when no pages were shown.
    if (sizes_.empty()) return;
    sizes_.clear();
    emit documentChanged();
}

double PdfRenderer::pageAspect(int page) const {
    constexpr double kA4 = 297.0 / 210.0;
    if (page < 0 || page >= pageCount()) return kA4;
    const QSizeF size = sizes_[static_cast<std::size_t>(page)];
    // A page whose width is 0 or less would divide by zero, so it also gets the A4 ratio, about
    // 1.414.
    return size.width() > 0 ? size.height() / size.width() : kA4;
}

QFuture<QImage> PdfRenderer::render(int page, int width) {
    return QtConcurrent::run(&thread_, [worker = worker_, page, width,
                                        generation = generation_](QPromise<QImage>& promise) {
        // A render cancelled before its turn does no work at all.
        if (promise.isCanceled()) return;
        if (!worker->pages || worker->generation != generation) {
            promise.addResult(QImage());
            return;
        }
        promise.addResult(worker->pages->render(page, width));
    });
}

}  // namespace kestrova
