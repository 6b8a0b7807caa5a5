#pragma once

#include <QByteArray>
#include <QFuture>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <optional>

namespace kestrova {

// A kind of file offered by the open and save dialogs.
struct FileType {
    QString label;
    QStringList mimeTypes;
    QStringList extensions;  // without the dot
};

// The platform's file open and save dialogs. Each gives the chosen file's path, or none when
// the user cancelled.
class FileDialogs {
  public:
    virtual ~FileDialogs() = default;
    virtual QFuture<std::optional<QString>> openFile(const FileType& type) = 0;
    virtual QFuture<std::optional<QString>> saveFile(const QString& suggestedName,
                                                     const FileType& type) = 0;
};

enum class ImageSource { camera, library };

// The platform's image picker: one image, its file's bytes unchanged, or none when cancelled.
class ImagePicker {
  public:
    virtual ~ImagePicker() = default;
    virtual bool canUseCamera() const = 0;
    virtual QFuture<std::optional<QByteArray>> pickImage(ImageSource source) = 0;
};

// Opens addresses in an external application (the system's browser). Fire and forget.
// It also hands files on by e-mail, where the system has a mail program.
class UrlLauncher {
  public:
    virtual ~UrlLauncher() = default;
    virtual void openExternal(const QUrl& url) = 0;
    // Whether the system has a mail program that can be given a file to send.
    virtual bool canEmail() const { return false; }
    // Opens a new e-mail in the mail program with the file attached and the subject filled
    // in; the user sends it from there. Fails when the mail program cannot be started.
    virtual QFuture<void> emailFile(const QString& path, const QString& subject);
};

class Clipboard {
  public:
    virtual ~Clipboard() = default;
    virtual void setText(const QString& text) = 0;
    // The local files the clipboard holds (files copied in a file manager), in order.
    virtual QStringList files() const { return {}; }
    // The picture the clipboard holds, as an image file's bytes: those offered as they are
    // (such as "image/png"), or else the picture encoded as PNG. Empty when it holds none.
    virtual QFuture<QByteArray> image() const { return QtFuture::makeReadyFuture(QByteArray()); }
};

}  // namespace kestrova
