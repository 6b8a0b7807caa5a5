// Markup on photos: the viewer with its tools over a photo with every kind of shape, the same
// photo in a locked job (the markup, no tools), and the structure's thumbnails with their
// marked-up mark. The pictures are held in memory only: the snapshot tool writes nothing.
#include <QBuffer>
#include <QImage>
#include <QPainter>

#include "app_state/app_state.h"
#include "main/photo_viewer.h"
#include "models/ids.h"
#include "screens/screens.h"
#include "snapshot.h"

namespace kestrova::snapshot {
namespace {

const char* const kMarkup =
    R"([{"kind":"ellipse","points":[[0.3,0.28],[0.62,0.72]],"color":"#ffd600","width":0.008},)"
    R"({"kind":"arrow","points":[[0.08,0.12],[0.3,0.4]],"color":"#e53935","width":0.008},)"
    R"({"kind":"rect","points":[[0.68,0.55],[0.92,0.85]],"color":"#ffffff","width":0.004},)"
    R"({"kind":"pen","points":[[0.1,0.8],[0.16,0.76],[0.22,0.82],[0.28,0.77],[0.34,0.83]],)"
    R"("color":"#e53935","width":0.016},)"
    R"({"kind":"text","points":[[0.64,0.1]],"color":"#ffffff","text":"Spalling"},)"
    R"({"kind":"measure","points":[[0.34,0.9],[0.6,0.9]],"color":"#ffd600","text":"0.6 mm"}])";

// A concrete face: a grey wall with a darker crack, on site.
QByteArray wallPicture(QSize size) {
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.fillRect(image.rect(), QColor(150, 148, 140));
    painter.fillRect(QRect(0, size.height() * 3 / 4, size.width(), size.height() / 4),
                     QColor(110, 100, 85));
    painter.setPen(QPen(QColor(60, 58, 55), 3));
    painter.drawPolyline(QPolygon({QPoint(size.width() * 4 / 10, size.height() * 3 / 10),
                                   QPoint(size.width() * 46 / 100, size.height() / 2),
                                   QPoint(size.width() / 2, size.height() * 7 / 10)}));
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 85);
    return bytes;
}

struct Marked {
    Project* project = nullptr;
    Structure* structure = nullptr;
    Photo* photo = nullptr;
};

// P2 of the example job with a marked-up photo and a plain one, their bytes in the cache.
Marked markedPhoto(AppScope& scope) {
    for (Project& project : scope.state().projects())
        for (Structure* s : project.structures()) {
            if (s->name != "P2") continue;
            for (int i = 0; i < 2; ++i) {
                Photo photo;
                photo.fileId = newId();
                photo.caption = i == 0 ? QStringLiteral("West face, spalling at the base") : "";
                if (i == 0) photo.markup = Json::parse(kMarkup);
                scope.state().photoCache().put(*photo.fileId, wallPicture({800, 600}));
                s->photos.append(std::move(photo));
            }
            return {&project, s, &*s->photos.begin()};
        }
    return {};
}

bool markupShots(Snapshots& s) {
    AppScope& scope = s.scope;
    const Marked marked = markedPhoto(scope);
    if (!marked.photo) return false;
    bool ok = s.shootBoth("markup-thumbnails", [&](QQuickItem& root) {
        scope.navigator()->push(screens::structure(scope, *marked.project, *marked.structure));
        settle(300);
        scrollTo(root, "General photos");
    });
    ok = s.shootBoth("markup-viewer", [&](QQuickItem&) {
        scope.navigator()->push(screens::structure(scope, *marked.project, *marked.structure));
        openPhoto(scope, *marked.project, *marked.structure, *marked.photo, true);
    }) && ok;
    ok = s.shoot("markup-viewer-locked", QSize(1280, 720), [&](QQuickItem&) {
        scope.navigator()->push(screens::structure(scope, *marked.project, *marked.structure));
        openPhoto(scope, *marked.project, *marked.structure, *marked.photo, false);
    }) && ok;
    return ok;
}

const RegisterShots registered("markup", markupShots);

}  // namespace
}  // namespace kestrova::snapshot
