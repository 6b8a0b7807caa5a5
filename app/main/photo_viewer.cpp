#include "main/photo_viewer.h"

#include "app_state/app_state.h"
#include "main/app_scope.h"
#include "models/futures.h"
#include "models/project.h"
#include "widgets/structure_label.h"

namespace kestrova {

PhotoViewerModel::PhotoViewerModel(QObject* photos, const Photo& photo, bool editable,
                                   std::shared_ptr<QString> typed, QObject* parent)
    : QObject(parent),
      photos_(photos),
      fileId_(photo.fileId.value_or(QString())),
      caption_(photo.caption),
      editable_(editable),
      typed_(std::move(typed)) {}

void PhotoViewerModel::setCaption(const QString& text) {
    if (editable_) *typed_ = text;
}

QFuture<void> openPhoto(AppScope& scope, Project& project, Structure& structure, Photo& photo,
                        bool editable) {
    auto typed = std::make_shared<QString>(photo.caption);
    AppState& state = scope.state();
    DialogRequest request{
        kPhotoViewerDialog,
        {{"title", "Photo of " + structureLabel(structure)}},
        std::make_unique<PhotoViewerModel>(scope.stateObject(), photo, editable, typed)};
    return scope.dialogs()
        .request(std::move(request))
        .then(&state,
              [&state, &project, &structure, &photo, editable,
               typed](const QVariant& answer) -> QFuture<void> {
                  // The photo may have gone while the viewer was open.
                  if (!editable || !structure.photos.contains(&photo)) return readyFuture();
                  if (!dismissed(answer) && answer.toString() == QLatin1String(kDeletePhoto))
                      return state.deletePhoto(project, structure, photo);
                  if (*typed == photo.caption) return readyFuture();
                  photo.caption = *typed;
                  return state.saveProject(project);
              })
        .unwrap();
}

}  // namespace kestrova
