/*
 * Opens the photo viewer dialog and, once it closes, applies its outcome. A "delete" answer
 * removes the photo; otherwise a changed caption is saved with the project. The caption lives in a
 * shared string held both by the dialog's PhotoCaptionModel and by the coroutine, so the edit can
 * still be read after the dialog has gone.
 */
#include "screens/record_screen/photo_opening.h"

#include <memory>

#include "app_state/app_state.h"
#include "main/app_scope.h"
#include "main/screen_controller.h"
#include "platform/dialogs.h"

namespace kestrova {
namespace {

Action viewPhoto(ScreenController& from, Project& project, Structure& structure, QString photoId,
                 DialogRequest request, std::shared_ptr<QString> caption, bool editable) {
    const QVariant answer = co_await from.dialogs().request(std::move(request));
    // A read-only viewer changes nothing, whatever the answer.
    if (!editable) co_return;
    Photo* shown = nullptr;
    // The photo is found again by id after the dialog, so a photo no longer in the structure is
    // left alone.
    for (Photo& p : structure.photos)
        if (p.id == photoId) shown = &p;
    if (!shown) co_return;
    if (answer.toString() == QLatin1String("delete")) {
        co_await from.state().deletePhoto(project, structure, *shown);
        co_return;
    }
    // An unchanged caption skips the save.
    if (*caption == shown->caption) co_return;
    shown->caption = *caption;
    co_await from.state().saveProject(project);
}

}  // namespace

void showPhoto(ScreenController& from, Project& project, Structure& structure, Photo& photo,
               bool editable) {
    auto caption = std::make_shared<QString>(photo.caption);
    DialogRequest request{QStringLiteral("screens/record_screen/RecordPhotoDialog.qml"),
                          {{"photos", QVariant::fromValue(from.scope()->stateObject())},
                           {"fileId", photo.fileId.value_or(QString())},
                           {"caption", photo.caption},
                           {"editable", editable}},
                          std::make_unique<PhotoCaptionModel>(caption)};
    from.run(viewPhoto(from, project, structure, photo.id, std::move(request), caption, editable),
             QStringLiteral("Could not save the photo: "));
}

}  // namespace kestrova
