/*
 * Qt-backed versions of the platform services: opening links, e-mailing a file, the clipboard,
 * picking an image file, and reading or writing whole files. E-mail tries xdg-email first, then a
 * registered "mailto:" handler on Windows, and otherwise falls back to the base
 * UrlLauncher::emailFile, whose future has already failed. The image picker chains the file
 * dialog's openFile into readWholeFile and unwraps the nested future. File reads and writes run on
 * the pool, where a thrown StoreError becomes the failure of the returned future.
 */
#include "platform/qt_platform.h"

#include <QBuffer>
#include <QClipboard>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QProcess>
#include <QSaveFile>
#include <QSettings>
#include <QStandardPaths>
#include <QUrlQuery>
#include <stdexcept>

#include "models/futures.h"
#include "platform/on_pool.h"
#include "store/store_io.h"

namespace kestrova {

// Returns a future that has already failed; the Qt launcher falls back to it when it could start
// nothing.
QFuture<void> UrlLauncher::emailFile(const QString&, const QString&) {
    return failedFuture<void>(
        std::make_exception_ptr(std::runtime_error("there is no mail program to send it with")));
}

void QtUrlLauncher::openExternal(const QUrl& url) {
    QDesktopServices::openUrl(url);
}

namespace {

// Empty when no xdg-email executable is found on the search path.
QString xdgEmail() {
    return QStandardPaths::findExecutable(QStringLiteral("xdg-email"));
}

}  // namespace

bool QtUrlLauncher::canEmail() const {
    if (!xdgEmail().isEmpty()) return true;
#if defined(Q_OS_WIN)
    // On Windows, a non-empty default command registered for mailto in the registry counts as a
    // mail program.
    const QSettings handler(QStringLiteral("HKEY_CLASSES_ROOT\\mailto\\shell\\open\\command"),
                            QSettings::NativeFormat);
    return !handler.value(QStringLiteral("Default")).toString().isEmpty();
#else
    return false;
#endif
}

QFuture<void> QtUrlLauncher::emailFile(const QString& path, const QString& subject) {
    bool started = false;
    if (const QString program = xdgEmail(); !program.isEmpty()) {
        started = QProcess::startDetached(
            program, {QStringLiteral("--subject"), subject, QStringLiteral("--attach"), path});
    } else if (canEmail()) {
        QUrlQuery query;
        query.addQueryItem(QStringLiteral("subject"), subject);
        // The attachment path uses native separators, for example backslashes on Windows.
        query.addQueryItem(QStringLiteral("attachment"), QDir::toNativeSeparators(path));
        QUrl mail(QStringLiteral("mailto:"));
        mail.setQuery(query);
        started = QDesktopServices::openUrl(mail);
    }
    // A successful launch resolves at once; this says nothing about whether mail was actually
    // sent.
    if (started) return readyFuture();
    return UrlLauncher::emailFile(path, subject);
}

void QtClipboard::setText(const QString& text) {
    // Does nothing when there is no clipboard.
    if (QClipboard* clipboard = QGuiApplication::clipboard()) clipboard->setText(text);
}

QStringList QtClipboard::files() const {
    QClipboard* clipboard = QGuiApplication::clipboard();
    const QMimeData* data = clipboard ? clipboard->mimeData() : nullptr;
    QStringList paths;
    if (!data || !data->hasUrls()) return paths;
    for (const QUrl& url : data->urls())
        if (url.isLocalFile()) paths.append(url.toLocalFile());
    return paths;
}

QFuture<QByteArray> QtClipboard::image() const {
    QClipboard* clipboard = QGuiApplication::clipboard();
    const QMimeData* data = clipboard ? clipboard->mimeData() : nullptr;
    // Raw bytes offered under an image/ MIME format are returned as they are, without re-encoding;
    // the first such format with non-empty bytes wins.
    if (!data) return Clipboard::image();
    for (const QString& format : data->formats()) {
        if (!format.startsWith(QLatin1String("image/"))) continue;
        const QByteArray bytes = data->data(format);
        if (!bytes.isEmpty()) return readyFuture(bytes);
    }
    if (!data->hasImage()) return Clipboard::image();
    // The decoded image is copied into the lambda, so the PNG encoding on the pool does not touch
    // the clipboard.
    const QImage picture = qvariant_cast<QImage>(data->imageData());
    return onPool([picture] {
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        picture.save(&buffer, "PNG");
        return png;
    });
}

// The source is not read: every request opens the file dialog.
QFuture<std::optional<QByteArray>> FileImagePicker::pickImage(ImageSource) {
    const FileType images{"Images",
                          {"image/jpeg", "image/png", "image/heic", "image/webp"},
                          {"jpg", "jpeg", "png", "heic", "webp"}};
    return dialogs_.openFile(images)
        .then([](const std::optional<QString>& path) -> QFuture<std::optional<QByteArray>> {
            // A cancelled dialog yields a ready future holding nullopt, so after unwrap a cancel
            // is an empty result rather than an error.
            if (!path) {
                QPromise<std::optional<QByteArray>> none;
                none.start();
                none.addResult(std::nullopt);
                none.finish();
                return none.future();
            }
            // A read failure reaches the caller as the failure of the unwrapped future.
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
        // readAll alone does not report failure, so the device error is checked after it as well.
        if (file.error() != QFileDevice::NoError)
            throw StoreError("Could not read " + path.toStdString() + ": " +
                             file.errorString().toStdString());
        return bytes;
    });
}

QFuture<void> writeWholeFile(const QString& path, const QByteArray& bytes) {
    return onPool([path, bytes] {
        // QSaveFile writes to a temporary file and replaces the target only on commit. A failed
        // open, a short write or a failed commit therefore leaves the old file in place.
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
            throw StoreError("Could not write " + path.toStdString() + ": " +
                             file.errorString().toStdString());
    });
}

}  // namespace kestrova
