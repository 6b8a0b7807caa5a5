// The site plan screen over the example job: a drawing with two of its structures pinned (the
// picture held in memory only: the snapshot tool writes nothing), the screen opened to place a
// third, zoomed in, and a locked job's plan.
#include <QBuffer>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QQuickWindow>

#include "app_state/app_state.h"
#include "models/ids.h"
#include "screens/screens.h"
#include "snapshot.h"

namespace kestrova::snapshot {
namespace {

// A drawing of a yard: a grid, a pipe rack with its pedestals, a line of supports, a title.
QByteArray drawingPicture() {
    // The picture is 1600x1100 with a 60-pixel margin: vertical grid lines at x = 100..1500 run
    // from y 60 to 1040, the same box as the frame drawn below (60,60 to 1540,1040).
    QImage image(QSize(1600, 1100), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(200, 208, 220), 1));
    for (int x = 100; x < 1600; x += 100) painter.drawLine(x, 60, x, 1040);
    for (int y = 100; y < 1100; y += 100) painter.drawLine(60, y, 1540, y);
    painter.setPen(QPen(QColor(40, 50, 70), 4));
    painter.drawRect(60, 60, 1480, 980);
    painter.setPen(QPen(QColor(40, 50, 70), 3));
    painter.setBrush(QColor(225, 230, 238));
    painter.drawRect(300, 360, 700, 120);
    painter.setBrush(QColor(120, 130, 150));
    // Pedestals at x = 340, 490, 640, 790 and 940, five 50x50 squares sitting in the rack's band
    // (y 395..445 inside 360..480).
    for (int x = 340; x <= 940; x += 150) painter.drawRect(x, 395, 50, 50);
    painter.setPen(QPen(QColor(40, 50, 70), 6));
    painter.drawLine(1100, 800, 1450, 800);
    painter.setFont(QFont(QStringLiteral("Liberation Sans"), 28, QFont::Bold));
    painter.drawText(QRect(80, 960, 800, 60), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("YARD - GENERAL ARRANGEMENT"));
    painter.end();
    // The PNG is encoded into memory through a QBuffer; the bytes go only to the photo cache.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// The example job is the first project holding a structure named PS-04; without one, sitePlanShots
// takes no pictures and fails.
Project* exampleJob(AppScope& scope) {
    for (Project& project : scope.state().projects())
        for (const Structure* s : project.structures())
            if (s->name == QLatin1String("PS-04")) return &project;
    return nullptr;
}

// First structure of the job with that name, or null.
const Structure* structureNamed(const Project& job, const QString& name) {
    for (const Structure* s : job.structures())
        if (s->name == name) return s;
    return nullptr;
}

// The plan, in the job in memory, with P1 and P2 pinned.
SitePlan* givePlan(AppScope& scope, Project& job) {
    // A job that already has plans gets its first plan back unchanged, with whatever pins it has;
    // the drawing and pins below are added only to a job without plans.
    if (!job.sitePlans.empty()) return &job.sitePlans[0];
    SitePlan plan;
    plan.name = QStringLiteral("Yard general arrangement");
    plan.fileId = newId();
    // The drawing is stored under the new file id in the photo cache, so the screen can show it
    // although nothing writes it to disk.
    scope.state().photoCache().put(plan.fileId, drawingPicture());
    // Pin positions are fractions of the drawing's size: P1 at 0.23 x 1600 = 368 and 0.38 x 1100 =
    // 418 falls on the first pedestal (340..390, 395..445), and P2 at 672 falls on the third
    // (640..690).
    const std::pair<const char*, QPointF> pins[] = {{"P1", {0.23, 0.38}}, {"P2", {0.42, 0.38}}};
    for (const auto& [name, at] : pins) {
        const Structure* structure = structureNamed(job, QString::fromLatin1(name));
        // A structure missing from the job is skipped, leaving the plan with fewer pins.
        if (!structure) continue;
        SitePin pin;
        pin.structureId = structure->id;
        pin.x = at.x();
        pin.y = at.y();
        plan.pins.append(std::move(pin));
    }
    return &job.sitePlans.append(std::move(plan));
}

// Clicks the first visible item whose tip property matches, by invoking its clicked method; when
// nothing matches, nothing happens.
void pressNamed(QQuickItem& root, const QString& tip) {
    for (QQuickItem* item : root.findChildren<QQuickItem*>())
        if (item->property("tip").toString() == tip && item->isVisible()) {
            QMetaObject::invokeMethod(item, "clicked");
            return;
        }
}

bool sitePlanShots(Snapshots& s) {
    AppScope& scope = s.scope;
    Project* job = exampleJob(scope);
    if (!job) return false;
    SitePlan* plan = givePlan(scope, *job);
    const Structure* ps04 = structureNamed(*job, QStringLiteral("PS-04"));
    bool ok = true;
    // ok is and-ed after each call, so every picture is still taken after one fails.
    ok = s.shootBoth("site-plan", [&](QQuickItem&) {
        scope.navigator()->push(screens::sitePlan(scope, *job, *plan));
    }) && ok;
    ok = s.shootBoth("site-plan-place", [&](QQuickItem&) {
        // ps04 comes from the same job exampleJob matched on that name, so it is not null here;
        // passing its id opens the screen to place it.
        scope.navigator()->push(screens::sitePlan(scope, *job, *plan, ps04->id));
    }) && ok;
    ok = s.shoot("site-plan-zoomed", QSize(1280, 720), [&](QQuickItem& root) {
        scope.navigator()->push(screens::sitePlan(scope, *job, *plan));
        // The screen must be shown before its zoom buttons can be found; two presses zoom in two
        // steps.
        settle(300);
        pressNamed(root, QStringLiteral("Zoom in"));
        pressNamed(root, QStringLiteral("Zoom in"));
    }) && ok;

    // The job is marked approved only for the locked picture and restored at once, so later sets
    // see it as loaded.
    const ProjectStatus status = job->status;
    job->status = ProjectStatus::approved;
    ok = s.shootBoth("site-plan-locked", [&](QQuickItem&) {
        scope.navigator()->push(screens::sitePlan(scope, *job, *plan));
    }) && ok;
    job->status = status;
    return ok;
}

// A static registration, made before main runs, under the set name "site-plan".
const RegisterShots registered("site-plan", sitePlanShots);

}  // namespace
}  // namespace kestrova::snapshot
