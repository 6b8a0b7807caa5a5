/*
 * Reads a dropped file and checks by its content whether Qt can decode it as an image. It returns
 * the bytes, or a short problem text and no bytes. loadDroppedPhoto runs the same read on the
 * global thread pool.
 */
#include "screens/record_screen/dropped_photos.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QtConcurrent/QtConcurrentRun>

namespace kestrova {

DroppedPhoto readDroppedPhoto(const QString& path) {
    DroppedPhoto photo;
    photo.name = QFileInfo(path).fileName();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        photo.problem = QStringLiteral("could not be read");
        return photo;
    }
    QByteArray bytes = file.readAll();
    if (bytes.isEmpty()) {
        photo.problem = QStringLiteral("is empty");
        return photo;
    }
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // The format is decided from the bytes, not the extension, so a renamed text file is refused.
    reader.setDecideFormatFromContent(true);
    if (!reader.canRead()) {
        photo.problem = QStringLiteral("is not an image");
        return photo;
    }
    // Only a readable image keeps its bytes.
    photo.bytes = std::move(bytes);
    return photo;
}

QFuture<DroppedPhoto> loadDroppedPhoto(const QString& path) {
    return QtConcurrent::run([path] { return readDroppedPhoto(path); });
}

QString notAddedMessage(const QStringList& refusals) {
    return QStringLiteral("Not added: ") + refusals.join(QStringLiteral("; ")) + QLatin1Char('.');
}

}  // namespace kestrova
