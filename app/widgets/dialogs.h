#pragma once

#include <QByteArray>
#include <QFuture>
#include <QObject>
#include <QString>
#include <optional>
#include <vector>

#include "platform/platform.h"

namespace kestrova {

// One choice of the photo sheet.
struct PhotoChoice {
    ImageSource source;
    QString label;
    QString icon;
    bool operator==(const PhotoChoice&) const = default;
};

// What the photo sheet offers: "Take photo" and "Choose from library" where a camera can be
// used, otherwise only "Choose image file".
std::vector<PhotoChoice> photoChoices(bool cameraOffered);

// The modal dialogs of the window. Each completes when the user has finished with it.
class Dialogs {
  public:
    virtual ~Dialogs() = default;

    // The text as typed (not trimmed), or none when cancelled or dismissed.
    QFuture<std::optional<QString>> askText(const QString& initial, const QString& title,
                                            const QString& label = {}) {
        return showAskText(initial, title, label);
    }
    // True for the `ok` button; false for "Cancel" or when dismissed.
    QFuture<bool> confirm(const QString& title, const QString& message,
                          const QString& ok = QStringLiteral("Delete")) {
        return showConfirm(title, message, ok);
    }
    // The sheet of photo sources from the bottom of the window: the chosen one, or none.
    virtual QFuture<std::optional<ImageSource>> choosePhotoSource(
        const QString& title, const std::vector<PhotoChoice>& choices) = 0;

  protected:
    virtual QFuture<std::optional<QString>> showAskText(const QString& initial,
                                                        const QString& title,
                                                        const QString& label) = 0;
    virtual QFuture<bool> showConfirm(const QString& title, const QString& message,
                                      const QString& ok) = 0;
};

// The photo sheet, then the image picker: the picked file's bytes unchanged, or none.
QFuture<std::optional<QByteArray>> pickPhoto(QObject* context, Dialogs& dialogs,
                                             ImagePicker& picker, const QString& title);

// The zip files the program opens: "Project zip".
FileType projectZipType();

// The open dialog for one project zip: the chosen file's path, or none. The importer reads
// the zip from its file, entry by entry, rather than all of it into memory.
QFuture<std::optional<QString>> pickZip(FileDialogs& dialogs);

// The save dialog with the suggested name; writes the bytes where the user chose and gives
// true, or gives false and writes nothing when cancelled. Write errors fail the future.
QFuture<bool> saveOrShare(QObject* context, FileDialogs& dialogs, const QByteArray& zipBytes,
                          const QString& suggestedName);

}  // namespace kestrova
