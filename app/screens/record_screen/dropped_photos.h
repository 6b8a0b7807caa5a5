#pragma once

#include <QByteArray>
#include <QFuture>
#include <QString>
#include <QStringList>

namespace kestrova {

// A file dropped on a photo block, read and checked: its bytes unchanged, or why it is not
// taken.
struct DroppedPhoto {
    // The file's name, for the message.
    QString name;
    QByteArray bytes;
    // "is not an image", "could not be read"; empty when the file is taken.
    QString problem;
};

// Reads the file and checks by its content (not its name) that it is a picture. Blocks.
DroppedPhoto readDroppedPhoto(const QString& path);
// The same on the thread pool.
QFuture<DroppedPhoto> loadDroppedPhoto(const QString& path);

// The message for refused files: "Not added: notes.txt is not an image; a.jpg is empty."
QString notAddedMessage(const QStringList& refusals);

}  // namespace kestrova
