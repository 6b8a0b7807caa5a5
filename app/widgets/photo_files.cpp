/*
 * Reads dropped or pasted files as photos and hands them one by one to a store callback.
 * `readPhotoFile` refuses unreadable, empty and non-image files before it reads any file whole,
 * and `loadPhotoFile` runs it on the thread pool. `addPhotoFiles` shares one `PhotoFileRun`
 * through a chain of `takeNext` calls: each finished read starts the next read, stores its
 * picture, and only after the store is done moves on to the read ahead. The chain collects refusal
 * lines until the paths run out.
 */
#include "widgets/photo_files.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QPointer>
#include <QPromise>
#include <memory>

#include "models/futures.h"
#include "platform/on_pool.h"

namespace kestrova {
namespace {

bool headerIsImage(QIODevice& device) {
    QImageReader reader(&device);
    reader.setDecideFormatFromContent(true);
    // A header that reads but gives no size, or an empty one, is not taken as a picture.
    return reader.canRead() && reader.size().isValid() && !reader.size().isEmpty();
}

// One run of addPhotoFiles: the files still to read, the one read ahead, what was refused.
struct PhotoFileRun {
    QPointer<QObject> context;
    QStringList paths;
    // The index of the next path to read; `readNext` advances it, so each path is read once, and
    // past the end it gives a default future, which is invalid and marks the end of the run.
    qsizetype next = 0;
    StorePhoto store;
    QStringList refusals;
    QPromise<QStringList> promise;

    QFuture<PhotoFile> readNext() {
        if (next >= paths.size()) return {};
        return loadPhotoFile(paths[next++]);
    }
};

void takeNext(const std::shared_ptr<PhotoFileRun>& run, QFuture<PhotoFile> reading) {
    // An invalid future means every file has been handled, so the run ends with the refusals
    // gathered so far.
    if (!reading.isValid()) {
        run->promise.addResult(run->refusals);
        run->promise.finish();
        return;
    }
    // A run whose screen has gone ends here: its promise is cancelled with it.
    if (!run->context) return;
    reading.then(run->context, [run](const PhotoFile& file) {
        // The next read starts before this file is handled, so reading overlaps storing, while
        // only this file and the one ahead are held.
        QFuture<PhotoFile> ahead = run->readNext();
        if (!file.accepted()) {
            run->refusals.append(file.name + " " + file.problem);
            // A refused file never reaches `store`; the chain goes straight on to the read ahead.
            takeNext(run, std::move(ahead));
            return;
        }
        QFuture<void> stored;
        try {
            stored = run->store(file.bytes);
        } catch (...) {
            // A `store` that throws at once takes the same path as one whose future fails.
            stored = failedFuture<void>(std::current_exception());
        }
        // Calling `store` may have let the context go.
        if (!run->context) return;
        // Taking the future itself, the continuation runs whether the store failed or not.
        stored.then(run->context, [run, ahead](QFuture<void> done) {
            try {
                // `waitForFinished` rethrows the store's error; the first failure ends the run
                // with it, and the read ahead is dropped unstored.
                done.waitForFinished();
            } catch (...) {
                run->promise.setException(std::current_exception());
                run->promise.finish();
                return;
            }
            takeNext(run, ahead);
        });
    });
}

}  // namespace

bool isImageData(const QByteArray& bytes) {
    // Empty bytes are refused without creating a reader.
    if (bytes.isEmpty()) return false;
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return headerIsImage(buffer);
}

PhotoFile readPhotoFile(const QString& path) {
    PhotoFile file;
    file.name = QFileInfo(path).fileName();
    QFile source(path);
    // Directories and files that cannot be opened are both refused as unreadable.
    if (QFileInfo(path).isDir() || !source.open(QIODevice::ReadOnly)) {
        file.problem = QStringLiteral("could not be read");
        return file;
    }
    if (source.size() == 0) {
        file.problem = QStringLiteral("is empty");
        return file;
    }
    if (!headerIsImage(source)) {
        file.problem = QStringLiteral("is not an image");
        return file;
    }
    // Reading the header has moved the file's position, so it goes back to the start before the
    // whole file is read.
    if (!source.seek(0)) {
        file.problem = QStringLiteral("could not be read");
        return file;
    }
    file.bytes = source.readAll();
    // A short read counts as a failure, and the bytes are cleared so a refused file holds none.
    if (file.bytes.size() != source.size()) {
        file.bytes.clear();
        file.problem = QStringLiteral("could not be read");
    }
    return file;
}

QFuture<PhotoFile> loadPhotoFile(const QString& path) {
    return onPool([path] { return readPhotoFile(path); });
}

QStringList localFilesOf(const QList<QUrl>& urls) {
    QStringList files;
    // Addresses that are not local files are dropped without a refusal line.
    for (const QUrl& url : urls)
        if (url.isLocalFile()) files.append(url.toLocalFile());
    return files;
}

QFuture<QStringList> addPhotoFiles(QObject* context, const QStringList& paths, StorePhoto store) {
    auto run = std::make_shared<PhotoFileRun>();
    run->context = context;
    run->paths = paths;
    run->store = std::move(store);
    // The promise is started before the first `takeNext`, which may finish it at once: an empty
    // path list gives an already finished future holding an empty list.
    run->promise.start();
    QFuture<QStringList> result = run->promise.future();
    takeNext(run, run->readNext());
    return result;
}

QString notAddedMessage(const QStringList& refusals) {
    return "Not added: " + refusals.join(QStringLiteral("; ")) + ".";
}

}  // namespace kestrova
