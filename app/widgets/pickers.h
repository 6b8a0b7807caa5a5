#pragma once

#include <QByteArray>
#include <QFuture>
#include <QObject>
#include <QString>
#include <optional>
#include <vector>

#include "platform/dialogs.h"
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

// The photo sheet, then the image picker: the picked file's bytes unchanged, or none.
QFuture<std::optional<QByteArray>> pickPhoto(QObject* context, Dialogs& dialogs,
                                             ImagePicker& picker, const QString& title);

// The zip files the program opens: "Project zip".
FileType projectZipType();

// The open dialog for one project zip: the chosen file's path, or none. The importer reads
// the zip from its file, entry by entry, rather than all of it into memory.
QFuture<std::optional<QString>> pickZip(FileDialogs& dialogs);

// The files a site plan is made from: "Pictures and PDF drawings".
FileType planFileType();

// The open dialog for a site plan's picture or drawing: the chosen file's path, or none.
QFuture<std::optional<QString>> pickPlanFile(FileDialogs& dialogs);

// The save dialog with the suggested name; writes the bytes where the user chose and gives
// true, or gives false and writes nothing when cancelled. Write errors fail the future.
QFuture<bool> saveOrShare(QObject* context, FileDialogs& dialogs, const QByteArray& zipBytes,
                          const QString& suggestedName);

}  // namespace kestrova
