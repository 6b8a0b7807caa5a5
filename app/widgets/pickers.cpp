/*
 * Offers the photo sources and file types, and chains each dialog to what follows it: the row
 * chosen on the photo sheet picks the image source, and the path chosen in a save dialog leads to
 * writing the zip.
 */
#include "widgets/pickers.h"

#include "models/futures.h"
#include "platform/qt_platform.h"

namespace kestrova {

std::vector<PhotoChoice> photoChoices(bool cameraOffered) {
    // Without a camera only the library is offered, as a single row.
    if (!cameraOffered) return {{ImageSource::library, "Choose image file", "photo_library"}};
    return {{ImageSource::camera, "Take photo", "camera"},
            {ImageSource::library, "Choose from library", "photo_library"}};
}

QFuture<std::optional<QByteArray>> pickPhoto(QObject* context, Dialogs& dialogs,
                                             ImagePicker& picker, const QString& title) {
    std::vector<PhotoChoice> choices = photoChoices(picker.canUseCamera());
    std::vector<SheetRow> rows;
    // The rows keep the order of the choices, so the chosen row's index finds its source.
    for (const PhotoChoice& choice : choices) rows.push_back({choice.icon, choice.label, {}});
    return dialogs.chooseFromSheet(title, rows)
        .then(context,
              [&picker, choices](std::optional<int> chosen) {
                  // No choice gives no bytes, without opening the picker.
                  if (!chosen) return readyFuture<std::optional<QByteArray>>(std::nullopt);
                  return picker.pickImage(choices[static_cast<size_t>(*chosen)].source);
              })
        .unwrap();
}

FileType projectZipType() {
    return {"Project zip", {"application/zip"}, {"zip"}};
}

QFuture<std::optional<QString>> pickZip(FileDialogs& dialogs) {
    return dialogs.openFile(projectZipType());
}

FileType planFileType() {
    // Both MIME types and file extensions are given.
    return {"Pictures and PDF drawings",
            {"image/png", "image/jpeg", "application/pdf"},
            {"png", "jpg", "jpeg", "pdf"}};
}

QFuture<std::optional<QString>> pickPlanFile(FileDialogs& dialogs) {
    return dialogs.openFile(planFileType());
}

QFuture<bool> saveOrShare(QObject* context, FileDialogs& dialogs, const QByteArray& zipBytes,
                          const QString& suggestedName) {
    return dialogs.saveFile(suggestedName, projectZipType())
        .then(context,
              [zipBytes](const std::optional<QString>& path) {
                  // A cancelled save gives false and writes nothing.
                  if (!path) return readyFuture(false);
                  // True only follows a finished write; a failed write fails the future.
                  return writeWholeFile(*path, zipBytes).then([] { return true; });
              })
        .unwrap();
}

}  // namespace kestrova
