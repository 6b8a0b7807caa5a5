#pragma once

#include <QByteArray>
#include <QFuture>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <functional>

namespace kestrova {

// A file offered as a photo (dropped on a screen or pasted), read and checked: its bytes
// unchanged, or why it was refused.
struct PhotoFile {
    // The file's name, for the message.
    QString name;
    QByteArray bytes;
    // Why the file is not taken ("is not an image"); empty when it is taken.
    QString problem;

    bool accepted() const { return problem.isEmpty(); }
};

// Whether the bytes hold a picture that can be decoded, judged by the content and not by any
// name: the image's header is read.
bool isImageData(const QByteArray& bytes);

// Reads a file and checks it is a picture: its header is read first, and the whole file only
// when it is one. Blocks; see loadPhotoFile.
PhotoFile readPhotoFile(const QString& path);
// The same on the thread pool.
QFuture<PhotoFile> loadPhotoFile(const QString& path);

// The local files among addresses (dropped or pasted), in order.
QStringList localFilesOf(const QList<QUrl>& urls);

// Stores one photo's bytes; its future ends once they are stored.
using StorePhoto = std::function<QFuture<void>(const QByteArray& bytes)>;

// Adds the files as photos, in the order given: each is read and checked on the thread pool,
// the next one while the one before is being stored, and each picture is handed to `store`
// once the one before is stored, on the context's thread. At most two photos are held at a
// time. Gives the refused files' lines ("notes.txt is not an image"), in order; fails with the
// first error of `store`, after which nothing more is added.
QFuture<QStringList> addPhotoFiles(QObject* context, const QStringList& paths, StorePhoto store);

// Why a pasted picture is refused when its bytes hold no image.
inline const char* const kPastedNotAnImage = "the pasted picture is not an image";

// The message for refused files: "Not added: notes.txt is not an image; a.jpg is empty."
QString notAddedMessage(const QStringList& refusals);

}  // namespace kestrova
