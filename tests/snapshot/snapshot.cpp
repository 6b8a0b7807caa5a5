// kestrova-snapshot DATA_FOLDER OUT_FOLDER [SET...] [--theme=light|dark|outdoor]: renders the
// screens and dialogs to PNG files from the documents of a data folder, every registered set
// of pictures or the sets named, in the look named (light unless told; the option may stand
// anywhere). It reads the folder and writes nothing there, nor to the user's settings.
#include "snapshot.h"

#include <QtQml/qqmlextensionplugin.h>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QQuickWindow>
#include <QTimer>
#include <cstdio>
#include <map>
#include <memory>

#include "app_state/app_state.h"
#include "main/startup.h"
#include "screens/screens.h"
#include "store/store.h"
#include "templates/templates.h"
#include "theme/appearance.h"

// Imports the statically linked QML plugin so the engine finds its types without loading a plugin
// at run time.
Q_IMPORT_QML_PLUGIN(KestrovaPlugin)

namespace kestrova::snapshot {
namespace {

// A function-local static, so the map exists before any file's static RegisterShots adds to it,
// whatever order the files' statics are initialised in; being a std::map, sets run in name order.
std::map<QString, ShotSet>& registry() {
    static std::map<QString, ShotSet> sets;
    return sets;
}

}  // namespace

RegisterShots::RegisterShots(const char* name, ShotSet shots) {
    // emplace ignores a second set of the same name, so the first one registered is the one kept.
    registry().emplace(QString::fromUtf8(name), std::move(shots));
}

// Runs a nested event loop for ms milliseconds, so bindings, layouts, timers and animations move
// on before the next step.
void settle(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// Only the first visible Flickable, in findChildren order, is scrolled; with none, nothing
// happens.
void scrollBy(QQuickItem& item, qreal dy) {
    for (QQuickItem* child : item.findChildren<QQuickItem*>())
        if (child->inherits("QQuickFlickable") && child->isVisible()) {
            child->setProperty("contentY", child->property("contentY").toReal() + dy);
            return;
        }
}

// Each visible item with that text is tried until one sits inside a Flickable; the heading's scene
// y is added to contentY less 110, so a heading at y 500 with contentY 0 gives contentY 390 and
// ends 110 pixels from the top.
void scrollTo(QQuickItem& root, const char* heading) {
    for (QQuickItem* item : root.findChildren<QQuickItem*>()) {
        if (item->property("text").toString() != QLatin1String(heading) || !item->isVisible())
            continue;
        QQuickItem* flickable = item->parentItem();
        while (flickable && !flickable->inherits("QQuickFlickable"))
            flickable = flickable->parentItem();
        if (!flickable) continue;
        const qreal y = item->mapToScene({0, 0}).y();
        flickable->setProperty("contentY", flickable->property("contentY").toReal() + y - 110);
        return;
    }
}

Snapshots::Snapshots(QQmlEngine& engine_, AppScope& scope_, QString out)
    : engine(engine_), scope(scope_), out_(std::move(out)) {}

bool Snapshots::shoot(const QString& name, QSize size,
                      const std::function<void(QQuickItem&)>& arrange) {
    // For example, "site-plan" at 1280x720 becomes OUT/site-plan-1280x720.png.
    const QString path =
        QStringLiteral("%1/%2-%3x%4.png").arg(out_, name).arg(size.width()).arg(size.height());
    QQuickWindow window;
    window.resize(size);
    // A new root per picture, so no screen pushed for an earlier picture is left over.
    std::unique_ptr<QQuickItem> root(createRoot(engine, scope));
    root->setParentItem(window.contentItem());
    root->setSize(size);
    window.show();
    // The short wait lets the shown root lay out before arrange looks for items; the longer one
    // after it lets pushed screens and dialogs finish opening.
    settle(300);
    arrange(*root);
    settle(900);
    const bool saved = window.grabWindow().save(path);
    std::printf("%s %s\n", saved ? "wrote" : "could not write", qPrintable(path));
    // The root is destroyed here, before the window it sits in.
    root.reset();
    // Screens pushed for the picture went with their pages; let the navigator see it.
    settle(50);
    return saved;
}

bool Snapshots::shootBoth(const QString& name, const std::function<void(QQuickItem&)>& arrange) {
    // Both sizes are taken in separate calls, so the narrow picture is still tried when the wide
    // one fails.
    const bool wide = shoot(name, QSize(1280, 720), arrange);
    const bool narrow = shoot(name, QSize(420, 860), arrange);
    return wide && narrow;
}

bool Snapshots::save(const QString& name, const QImage& image) {
    const QString path = out_ + "/" + name + ".png";
    const bool saved = image.save(path);
    std::printf("%s %s\n", saved ? "wrote" : "could not write", qPrintable(path));
    return saved;
}

}  // namespace kestrova::snapshot

int main(int argc, char* argv[]) {
    using namespace kestrova;
    QGuiApplication app(argc, argv);
    QStringList args;
    for (int i = 1; i < argc; ++i) args.append(QString::fromLocal8Bit(argv[i]));
    Appearance look = Appearance::light;
    // Scanning from the end lets takeAt remove an option without moving the ones not yet looked
    // at; with several themes given, the first one applies last and wins; mid(8) drops "--theme=".
    for (qsizetype i = args.size() - 1; i >= 0; --i) {
        if (!args[i].startsWith("--theme=")) continue;
        const auto named = appearanceNamed(args.takeAt(i).mid(8));
        // "system" is refused like an unknown name, with exit code 2.
        if (!named || named == Appearance::system) {
            std::fprintf(stderr, "the theme is one of light, dark and outdoor\n");
            return 2;
        }
        look = *named;
    }
    if (args.size() < 2) {
        std::fprintf(stderr,
                     "usage: kestrova-snapshot DATA_FOLDER OUT_FOLDER [SET...] "
                     "[--theme=light|dark|outdoor]\n");
        return 2;
    }
    // The look is set before the engine and any screen are created.
    AppearanceSetting::instance().use(look);
    const QString out = args[1];
    // The output folder is made before the data folder is checked, so it may exist even when the
    // run stops with code 2.
    QDir().mkpath(out);
    const QString data = args[0];
    if (!QFileInfo(data + "/data").isDir() || !QFileInfo(data + "/photos").isDir()) {
        std::fprintf(stderr, "%s is not a data folder (no data and photos folders)\n",
                     qPrintable(data));
        return 2;
    }
    const QStringList wanted = args.mid(2);
    // Every named set is checked before any picture is taken, so a wrong name stops the run
    // without output.
    for (const QString& name : wanted)
        if (!snapshot::registry().count(name)) {
            std::fprintf(stderr, "no set of pictures named %s\n", qPrintable(name));
            return 2;
        }

    QQmlEngine engine;
    prepareEngine(engine);
    std::shared_ptr<Store> store = openStoreAt(data);
    auto state = AppState::load(store, builtInTemplates(), FolderUse::read);
    AppScope scope(*state, windowServices(), screens::home);
    snapshot::Snapshots snapshots(engine, scope, out);

    bool ok = true;
    for (const auto& [name, shots] : snapshot::registry())
        if (wanted.isEmpty() || wanted.contains(name)) ok = shots(snapshots) && ok;
    return ok ? 0 : 1;
}
