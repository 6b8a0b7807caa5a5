#pragma once

#include "platform/platform.h"

namespace kestrova {

// The URL launcher over QDesktopServices. E-mail goes through xdg-email where it is
// installed (Linux), else through a "mailto:" address with the file as its attachment
// (Windows, when a mail program is registered for such addresses).
class QtUrlLauncher final : public UrlLauncher {
  public:
    void openExternal(const QUrl& url) override;
    bool canEmail() const override;
    QFuture<void> emailFile(const QString& path, const QString& subject) override;
};

// The system clipboard of the running application.
class QtClipboard final : public Clipboard {
  public:
    void setText(const QString& text) override;
    QStringList files() const override;
    QFuture<QByteArray> image() const override;
};

// An image picker over the file dialogs: no camera on the desktop, and the library is the
// file system.
class FileImagePicker final : public ImagePicker {
  public:
    explicit FileImagePicker(FileDialogs& dialogs) : dialogs_(dialogs) {}
    bool canUseCamera() const override { return false; }
    QFuture<std::optional<QByteArray>> pickImage(ImageSource source) override;

  private:
    FileDialogs& dialogs_;
};

// A whole file's bytes, read on the thread pool; the future fails with StoreError when the
// file cannot be read.
QFuture<QByteArray> readWholeFile(const QString& path);
// Replaces a file with the bytes on the thread pool; fails with StoreError.
QFuture<void> writeWholeFile(const QString& path, const QByteArray& bytes);

}  // namespace kestrova
