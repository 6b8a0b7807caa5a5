// The structure screen over the example job: P2 from the top, its tests, its general photos
// (pictures held in memory only: the snapshot tool writes nothing), P1's repeated tests with
// their entries and flags, a locked job, the add-test sheet, a row's menu, files dragged over
// the photos, the photo viewer, and "Place on plan" with the site plans it chooses from.
#include <QBuffer>
#include <QDragEnterEvent>
#include <QImage>
#include <QMimeData>
#include <QPainter>
#include <QQuickWindow>
#include <functional>

#include "app_state/app_state.h"
#include "main/photo_viewer.h"
#include "main/screen_controller.h"
#include "models/ids.h"
#include "screens/screens.h"
#include "snapshot.h"

namespace kestrova::snapshot {
namespace {

// First structure with that name across all projects, as a mutable pointer so photos can be added
// to it; null when absent.
Structure* structureNamed(AppScope& scope, const QString& name) {
    for (Project& project : scope.state().projects())
        for (Structure* s : project.structures())
            if (s->name == name) return s;
    return nullptr;
}

Project* projectOf(AppScope& scope, const Structure* structure) {
    for (Project& project : scope.state().projects())
        if (project.areaOf(structure)) return &project;
    return nullptr;
}

// Does nothing when the structure or its project is missing, so the picture shows the root's own
// screen.
void showStructure(AppScope& scope, const QString& name) {
    Structure* structure = structureNamed(scope, name);
    Project* project = projectOf(scope, structure);
    if (structure && project)
        scope.navigator()->push(screens::structure(scope, *project, *structure));
}

// A site-like picture: sky, a grey pedestal and its shadow, in the given size.
QByteArray sitePicture(QSize size, QColor tint) {
    // Sky fills the image, ground the lower third and the tinted pedestal the middle half: at
    // 800x600 the ground runs from y 400, 200 high, and the pedestal is 400x300 at (200,150).
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.fillRect(image.rect(), QColor(186, 206, 224));
    painter.fillRect(QRect(0, size.height() * 2 / 3, size.width(), size.height() / 3),
                     QColor(150, 140, 120));
    painter.fillRect(
        QRect(size.width() / 4, size.height() / 4, size.width() / 2, size.height() / 2), tint);
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // JPEG at quality 85, encoded into memory only.
    image.save(&buffer, "JPEG", 85);
    return bytes;
}

// General photos for P2, their bytes in the photo cache only.
void givePhotos(AppScope& scope) {
    Structure* p2 = structureNamed(scope, "P2");
    // Skipped when P2 is missing or already has photos, so the five are added once.
    if (!p2 || !p2->photos.empty()) return;
    const QColor tints[] = {QColor(160, 160, 160), QColor(140, 130, 120), QColor(170, 165, 150),
                            QColor(120, 120, 125), QColor(150, 150, 140)};
    int i = 0;
    for (const QColor& tint : tints) {
        Photo photo;
        photo.fileId = newId();
        // Only the second photo has a caption, and it is the one both viewer pictures open; the
        // fourth is portrait, 600x800, the rest landscape.
        photo.caption = i == 1 ? QStringLiteral("North face, grout cracked") : QString();
        scope.state().photoCache().put(
            *photo.fileId, sitePicture(i == 3 ? QSize(600, 800) : QSize(800, 600), tint));
        p2->photos.append(std::move(photo));
        ++i;
    }
}

void dragFilesOver(QQuickItem& root, const char* heading) {
    // Static so the data outlives this call: the drag is entered and moved but never dropped or
    // left, and the picture is taken afterwards.
    static QMimeData data;
    data.setUrls({QUrl::fromLocalFile("/home/engineer/DCIM/IMG_1042.jpg")});
    for (QQuickItem* item : root.findChildren<QQuickItem*>())
        if (item->property("text").toString() == QLatin1String(heading) && item->isVisible()) {
            // A point 20 right and 40 below the heading's top-left corner, in window coordinates.
            const QPoint at = item->mapToScene({20, 40}).toPoint();
            QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(root.window(), &enter);
            QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(root.window(), &move);
            return;
        }
}

bool structureShots(Snapshots& s) {
    AppScope& scope = s.scope;
    givePhotos(scope);
    bool ok = true;
    ok = s.shootBoth("structure-p2", [&](QQuickItem&) { showStructure(scope, "P2"); }) && ok;
    ok = s.shootBoth("structure-p2-tests", [&](QQuickItem& root) {
        showStructure(scope, "P2");
        settle(300);
        scrollTo(root, "Tests");
    }) && ok;
    ok = s.shootBoth("structure-p2-photos", [&](QQuickItem& root) {
        showStructure(scope, "P2");
        settle(300);
        scrollTo(root, "General photos");
    }) && ok;
    ok = s.shootBoth("structure-p1-entries", [&](QQuickItem& root) {
        showStructure(scope, "P1");
        settle(300);
        scrollTo(root, "Check for cracking");
    }) && ok;
    // Only the wide size is taken for the drag, the row menu and the locked viewer.
    ok = s.shoot("structure-p2-drag", QSize(1280, 720), [&](QQuickItem& root) {
        showStructure(scope, "P2");
        settle(300);
        scrollTo(root, "General photos");
        settle(100);
        dragFilesOver(root, "General photos");
    }) && ok;
    ok = s.shootBoth("structure-add-test", [&](QQuickItem& root) {
        showStructure(scope, "P2");
        settle(300);
        // The first item with that text is clicked whether or not it is visible.
        for (QQuickItem* item : root.findChildren<QQuickItem*>())
            if (item->property("text").toString() == QLatin1String("Add test")) {
                QMetaObject::invokeMethod(item, "clicked");
                return;
            }
    }) && ok;
    ok = s.shoot("structure-row-menu", QSize(1280, 720), [&](QQuickItem& root) {
        showStructure(scope, "P2");
        settle(300);
        scrollTo(root, "Tests");
        settle(100);
        for (QQuickItem* item : root.findChildren<QQuickItem*>())
            if (item->property("menuOpen").isValid() && item->isVisible()) {
                QMetaObject::invokeMethod(item, "clicked");
                return;
            }
    }) && ok;
    ok = s.shootBoth("structure-photo-viewer", [&](QQuickItem&) {
        showStructure(scope, "P2");
        Structure* p2 = structureNamed(scope, "P2");
        // photos[1] exists only because givePhotos added five; the last argument is true here and
        // false in the locked viewer below.
        openPhoto(scope, *projectOf(scope, p2), *p2, p2->photos[1], true);
    }) && ok;

    // Two site plans, P2 pinned on the first (held in memory only): the line that says so, and
    // the plans to choose from.
    Project* job = projectOf(scope, structureNamed(scope, "P2"));
    // The plans are added to the job in memory only, without a file id; only the first gets P2's
    // pin at (0.3, 0.4), and the second has no pins.
    SitePlan& layout = job->sitePlans.append(SitePlan{});
    layout.name = "Site layout";
    layout.pins.append(SitePin{structureNamed(scope, "P2")->id, 0.3, 0.4});
    job->sitePlans.append(SitePlan{}).name = "North yard";
    ok = s.shootBoth("structure-on-plan", [&](QQuickItem&) { showStructure(scope, "P2"); }) && ok;
    ok = s.shootBoth("structure-choose-plan", [&](QQuickItem& root) {
        showStructure(scope, "P2");
        settle(300);
        for (QQuickItem* item : root.findChildren<QQuickItem*>())
            if (item->property("text").toString() == QLatin1String("Place on plan")) {
                QMetaObject::invokeMethod(item, "clicked");
                return;
            }
    }) && ok;
    // This removes every plan of the job, not only the two added above, before the locked
    // pictures.
    job->sitePlans.clear();

    // The same job locked: no editing controls, photos read-only.
    const ProjectStatus status = job->status;
    // Approved only for the two locked pictures; the status is restored before returning.
    job->status = ProjectStatus::approved;
    ok = s.shootBoth("structure-locked", [&](QQuickItem&) { showStructure(scope, "P2"); }) && ok;
    ok = s.shoot("structure-locked-viewer", QSize(1280, 720), [&](QQuickItem&) {
        showStructure(scope, "P2");
        Structure* p2 = structureNamed(scope, "P2");
        openPhoto(scope, *job, *p2, p2->photos[1], false);
    }) && ok;
    job->status = status;
    return ok;
}

// Registered as "structure"; in the registry's name order it runs after "site-plan" when both are
// run.
const RegisterShots registered("structure", structureShots);

}  // namespace
}  // namespace kestrova::snapshot
