// The home screen's pages, the cards of follow-up jobs, the shared dialogs over it, and the
// sheet of every icon.
#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <functional>

#include "app_state/app_state.h"
#include "app_state/next_visit.h"
#include "screens/home/home_controller.h"
#include "snapshot.h"
#include "theme/icon.h"
#include "theme/theme.h"
#include "widgets/pickers.h"

namespace kestrova::snapshot {
namespace {

void showPage(AppScope& scope, int page) {
    if (auto* home = qobject_cast<HomeController*>(scope.navigator()->root()))
        home->setCurrentIndex(page);
}

// Every icon in a grid, each at 32 and at 20 pixels in ink, its name under it.
QImage iconSheet() {
    const QStringList names = Icon::names();
    constexpr int columns = 8;
    const QSize cell(150, 92);
    const int rows = int((names.size() + columns - 1) / columns);
    QImage sheet(columns * cell.width(), rows * cell.height(), QImage::Format_RGB32);
    sheet.fill(QColor::fromRgba(palette::page));
    QPainter painter(&sheet);
    painter.setRenderHint(QPainter::Antialiasing);
    QFont font(QStringLiteral("Inter"));
    font.setPixelSize(12);
    painter.setFont(font);
    for (int i = 0; i < names.size(); ++i) {
        const QPoint corner((i % columns) * cell.width(), (i / columns) * cell.height());
        for (const auto& [size, x] : {std::pair{32, 44}, std::pair{20, 86}}) {
            painter.save();
            painter.translate(corner + QPoint(x, 16 + (32 - size) / 2));
            painter.scale(size / 24.0, size / 24.0);
            drawIcon(painter, names[i], QColor::fromRgba(palette::ink));
            painter.restore();
        }
        painter.setPen(QColor::fromRgba(palette::muted));
        painter.drawText(QRect(corner + QPoint(4, 56), QSize(cell.width() - 8, 24)),
                         Qt::AlignHCenter | Qt::AlignTop, names[i]);
    }
    return sheet;
}

bool homeShots(Snapshots& s) {
    bool ok = true;
    const char* pages[] = {"projects", "tests", "about"};
    for (int page = 0; page < 3; ++page)
        ok = s.shootBoth(QStringLiteral("home-") + pages[page], [&s, page](QQuickItem&) {
            showPage(s.scope, page);
        }) && ok;
    // Scrolled, so that the cards pass under the frosted app bar.
    ok = s.shoot("home-projects-scrolled", QSize(1280, 720), [&s](QQuickItem& root) {
        showPage(s.scope, 0);
        scrollBy(root, 420);
    }) && ok;
    AppScope& scope = s.scope;
    // Two follow-up jobs of the first job, held in the list for the picture and never saved:
    // one whose earlier job is here, one whose earlier job is not.
    OwnedList<Project>& projects = scope.state().projects();
    if (!projects.empty()) {
        Project followUp = nextVisitOf(projects[0]);
        followUp.id = "snapshot-follow-up";
        Project orphan = nextVisitOf(projects[0]);
        orphan.id = "snapshot-orphan";
        orphan.name = "Orphan";
        orphan.previousProjectId = "gone";
        Project* held[] = {&projects.insert(0, std::make_unique<Project>(std::move(followUp))),
                           &projects.insert(0, std::make_unique<Project>(std::move(orphan)))};
        const auto listChanged = [&scope] {
            emit scope.state().changed({StateChange::Kind::projectList, QString()});
        };
        listChanged();
        // Scrolled, so that both cards are in view.
        ok = s.shootBoth("home-follow-ups", [&s](QQuickItem& root) {
            showPage(s.scope, 0);
            scrollBy(root, 420);
        }) && ok;
        for (Project* project : held) projects.remove(project);
        listChanged();
    }
    const std::pair<const char*, std::function<void()>> dialogs[] = {
        {"dialog-ask-text",
         [&] {
             scope.dialogs().askText("Pipe rack 1", "New area",
                                     "e.g. Pipe rack 1, Tank farm, Level 2");
         }},
        {"dialog-confirm",
         [&] {
             scope.dialogs().confirm("Delete this photo?",
                                     "The photo file is removed from this device.");
         }},
        {"dialog-photo-sheet",
         [&] { pickPhoto(&scope, scope.dialogs(), scope.images(), "Photo of P-101"); }},
        {"dialog-open-zip", [&] { pickZip(scope.files()); }},
    };
    for (const auto& [name, open] : dialogs)
        ok = s.shoot(name, QSize(1280, 720), [&](QQuickItem&) {
            showPage(scope, 0);
            open();
        }) && ok;
    return s.save("icons", iconSheet()) && ok;
}

const RegisterShots registered("home", homeShots);

}  // namespace
}  // namespace kestrova::snapshot
