#include "platform/qt_platform.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QFile>
#include <QGuiApplication>
#include <QSaveFile>

#include "platform/on_pool.h"
#include "store/store_io.h"

namespace kestrova {

void QtUrlLauncher::openExternal(const QUrl& url) {
    QDesktopServices::openUrl(url);
}

void QtClipboard::setText(const QString& text) {
    if (QClipboard* clipboard = QGuiApplication::clipboard()) clipboard->setText(text);
}

QFuture<std::optional<QByteArray>> FileImagePicker::pickImage(ImageSource) {
    const FileType images{"Images",
                          {"image/jpeg", "image/png", "image/heic", "image/webp"},
                          {"jpg", "jpeg", "png", "heic", "webp"}};
    return dialogs_.openFile(images)
        .then([](const std::optional<QString>& path) -> QFuture<std::optional<QByteArray>> {
            if (!path) {
                QPromise<std::optional<QByteArray>> none;
                none.start();
                none.addResult(std::nullopt);
                none.finish();
                return none.future();
            }
            return readWholeFile(*path).then(
                [](const QByteArray& bytes) { return std::optional<QByteArray>(bytes); });
        })
        .unwrap();
}

QFuture<QByteArray> readWholeFile(const QString& path) {
    return onPool([path] {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            throw StoreError("Could not read " + path.toStdString() + ": " +
                             file.errorString().toStdString());
        QByteArray bytes = file.readAll();
        if (file.error() != QFileDevice::NoError)
            throw StoreError("Could not read " + path.toStdString() + ": " +
                             file.errorString().toStdString());
        return bytes;
    });
}

QFuture<void> writeWholeFile(const QString& path, const QByteArray& bytes) {
    return onPool([path, bytes] {
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
            throw StoreError("Could not write " + path.toStdString() + ": " +
                             file.errorString().toStdString());
    });
}

}  // namespace kestrova
