// kestrova-snapshot DATA_FOLDER OUT_FOLDER: renders the home screen's pages (Projects, Tests,
// About) at 1280x720 and 420x860, the projects page scrolled under its app bar, the shared
// dialogs over the projects page, and a sheet of every icon with its name, to PNG files, from
// the documents of a data folder. It reads the folder and writes nothing there.
#include <QtQml/qqmlextensionplugin.h>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>
#include <cstdio>
#include <functional>
#include <memory>

#include "app_state/app_state.h"
#include "gallery.h"
#include "main/app_scope.h"
#include "main/startup.h"
#include "screens/home/home_controller.h"
#include "store/store.h"
#include "templates/templates.h"
#include "theme/icon.h"
#include "theme/theme.h"
#include "widgets/pickers.h"

Q_IMPORT_QML_PLUGIN(KestrovaPlugin)

namespace {

using namespace kestrova;

void settle(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

bool shoot(QQmlEngine& engine, AppScope& scope, QSize size, const QString& path,
           const std::function<void(QQuickItem&)>& arrange) {
    QQuickWindow window;
    window.resize(size);
    std::unique_ptr<QQuickItem> root(createRoot(engine, scope));
    root->setParentItem(window.contentItem());
    root->setSize(size);
    window.show();
    settle(300);
    arrange(*root);
    settle(900);
    const QImage image = window.grabWindow();
    const bool saved = image.save(path);
    std::printf("%s %s\n", saved ? "wrote" : "could not write", qPrintable(path));
    root.reset();
    return saved;
}

// Every icon in a grid, each at 32 and at 20 pixels in ink, its name under it.
bool iconSheet(const QString& path) {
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
    painter.end();
    const bool saved = sheet.save(path);
    std::printf("%s %s\n", saved ? "wrote" : "could not write", qPrintable(path));
    return saved;
}

}  // namespace

int main(int argc, char* argv[]) {
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: kestrova-snapshot DATA_FOLDER OUT_FOLDER\n");
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[2]);
    QDir().mkpath(out);

    const QString data = QString::fromLocal8Bit(argv[1]);
    if (!QFileInfo(data + "/data").isDir() || !QFileInfo(data + "/photos").isDir()) {
        std::fprintf(stderr, "%s is not a data folder (no data and photos folders)\n", argv[1]);
        return 2;
    }
    QQmlEngine engine;
    prepareEngine(engine);
    std::shared_ptr<Store> store = openStoreAt(data);
    auto state = AppState::load(store, builtInTemplates());
    AppScope scope(*state, windowServices());

    bool ok = true;
    const char* pages[] = {"projects", "tests", "about"};
    for (QSize size : {QSize(1280, 720), QSize(420, 860)}) {
        for (int page = 0; page < 3; ++page) {
            const QString path = QStringLiteral("%1/home-%2-%3x%4.png")
                                     .arg(out, pages[page])
                                     .arg(size.width())
                                     .arg(size.height());
            ok =
                shoot(engine, scope, size, path,
                      [page, &scope](QQuickItem&) {
                          if (auto* home = qobject_cast<HomeController*>(scope.navigator()->root()))
                              home->setCurrentIndex(page);
                      }) &&
                ok;
        }
    }
    if (auto* home = qobject_cast<HomeController*>(scope.navigator()->root()))
        home->setCurrentIndex(0);
    // Scrolled, so that the cards pass under the frosted app bar.
    ok = shoot(engine, scope, QSize(1280, 720), out + "/home-projects-scrolled-1280x720.png",
               [](QQuickItem& root) {
                   for (QQuickItem* item : root.findChildren<QQuickItem*>())
                       if (item->inherits("QQuickFlickable")) {
                           item->setProperty("contentY", item->property("contentY").toReal() + 420);
                           break;
                       }
               }) &&
         ok;
    const std::pair<const char*, std::function<void()>> dialogs[] = {
        {"ask-text",
         [&] {
             scope.dialogs().askText("Pipe rack 1", "New area",
                                     "e.g. Pipe rack 1, Tank farm, Level 2");
         }},
        {"confirm",
         [&] {
             scope.dialogs().confirm("Delete this photo?",
                                     "The photo file is removed from this device.");
         }},
        {"photo-sheet",
         [&] { pickPhoto(&scope, scope.dialogs(), scope.images(), "Photo of P-101"); }},
        {"open-zip", [&] { pickZip(scope.files()); }},
    };
    for (const auto& [name, open] : dialogs) {
        const QString path = QStringLiteral("%1/dialog-%2-1280x720.png").arg(out, name);
        ok = shoot(engine, scope, QSize(1280, 720), path, [&open](QQuickItem&) { open(); }) && ok;
    }
    ok = iconSheet(out + "/icons.png") && ok;
    ok = shootGallery(engine, scope, out) && ok;
    return ok ? 0 : 1;
}
