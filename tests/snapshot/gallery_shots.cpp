// The controls gallery: every shared input in its states, page by page as it scrolls, and the
// shared dialogs (ask text, confirm, sheet, date picker), at 1280x720 and 420x860.
#include <QImage>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <cstdio>
#include <functional>
#include <memory>

#include "main/app_scope.h"
#include "snapshot.h"
#include "main/startup.h"
#include "platform/dialogs.h"
#include "widgets/date_picker_model.h"
#include "widgets/pickers.h"

namespace kestrova::snapshot {
namespace {

// Thin wrapper so the timing waits in this file all go through one name.
void pause(int ms) { settle(ms); }

// Prints one "wrote" or "could not write" line per file to stdout and returns whether the save
// succeeded.
bool save(const QImage& image, const QString& path) {
    const bool saved = image.save(path);
    std::printf("%s %s\n", saved ? "wrote" : "could not write", qPrintable(path));
    return saved;
}

// Gives names like "1280x720" for use in file names.
QString sizeName(QSize size) {
    return QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
}

// A page of the snapshot's own QML ("Gallery.qml") in a window of this size.
std::unique_ptr<QQuickItem> makePage(QQmlEngine& engine, const QString& file, QQuickWindow& window,
                                     QSize size) {
    // Pages load from the qrc:/snapshot/ prefix; if creation fails, the error goes to stderr and
    // an empty pointer comes back with the window left unshown.
    QQmlComponent component(&engine, QUrl("qrc:/snapshot/" + file));
    std::unique_ptr<QQuickItem> page(qobject_cast<QQuickItem*>(component.create()));
    if (!page) {
        std::fprintf(stderr, "could not make %s: %s\n", qPrintable(file),
                     qPrintable(component.errorString()));
        return page;
    }
    // The window is resized before the page is parented and sized to match, then shown and given
    // 600 ms to settle.
    window.resize(size);
    page->setParentItem(window.contentItem());
    page->setSize(size);
    window.show();
    pause(600);
    return page;
}

// The gallery page in a window of this size, one image per window height as it scrolls.
bool shootPages(QQmlEngine& engine, QSize size, const QString& out) {
    QQuickWindow window;
    // page is declared after window, so it is destroyed first when the function returns.
    std::unique_ptr<QQuickItem> page = makePage(engine, "Gallery.qml", window, size);
    if (!page) return false;
    bool ok = true;
    // scrollRange is read once, before any scrolling.
    const qreal range = page->property("scrollRange").toReal();
    // Each page after the first overlaps the one before by a tenth of the window.
    const qreal step = size.height() * 0.9;
    int number = 1;
    // For a 720-high window, step is 648; with a range of 1500, y runs 0, 648, 1296, 1944, the
    // last clamped to 1500, giving four images. With a range of 0, only one image is taken.
    for (qreal y = 0;; y += step, ++number) {
        page->setProperty("scrollY", std::min(y, range));
        pause(250);
        const QString path =
            QStringLiteral("%1/gallery-%2-%3.png").arg(out, sizeName(size)).arg(number);
        ok = save(window.grabWindow(), path) && ok;
        if (y >= range) break;
    }
    return ok;
}

// A dialog asked for through the program's window, over its first page.
bool shootDialog(QQmlEngine& engine, AppScope& scope, QSize size, const QString& path,
                 const std::function<void()>& ask) {
    // Each dialog gets a fresh window and program root, so no dialog carries over from the one
    // before.
    QQuickWindow window;
    window.resize(size);
    std::unique_ptr<QQuickItem> root(createRoot(engine, scope));
    root->setParentItem(window.contentItem());
    root->setSize(size);
    window.show();
    pause(300);
    // The dialog is asked for only after the root has had 300 ms to show, and it gets 700 ms
    // before the grab.
    ask();
    pause(700);
    const bool saved = save(window.grabWindow(), path);
    root.reset();
    return saved;
}

bool galleryShots(Snapshots& s) {
    QQmlEngine& engine = s.engine;
    AppScope& scope = s.scope;
    const QString& out = s.out();
    bool ok = true;
    Dialogs& dialogs = scope.dialogs();
    const std::pair<const char*, std::function<void()>> asks[] = {
        {"ask-text",
         [&] { dialogs.askText("Area 3", "New area", "e.g. Pipe rack 1, Tank farm, Level 2"); }},
        {"confirm",
         [&] {
             dialogs.confirm("Delete Pipe rack 1?",
                             "This removes the area and all its structures, tests and photos.");
         }},
        {"sheet",
         [&] {
             std::vector<SheetRow> rows = {{"construction", "Build a new test",
                                            "Headers, Y/N/N/A rows, options, tables, numbers, "
                                            "photos",
                                            true}};
             for (const char* name : {"Check for cracking", "Cover survey", "Rebound hammer",
                                      "Carbonation depth", "Half-cell potential", "Safety check"})
                 rows.push_back({"flask", name, "A built-in test that follows the field sheet"});
             dialogs.chooseFromSheet("Add test", rows);
         }},
        {"date-picker",
         [&] { pickDate(dialogs, QDate(2026, 12, 16), QDate(2000, 1, 1), QDate(2100, 1, 1)); }},
    };
    // For each of the two sizes: the scrolled gallery pages, then the form dialog page, then the
    // four asked dialogs.
    for (QSize size : {QSize(1280, 720), QSize(420, 860)}) {
        ok = shootPages(engine, size, out) && ok;
        QQuickWindow window;
        // If the form page cannot be made, the run is marked failed but the remaining shots still
        // run.
        if (makePage(engine, "FormDialogPage.qml", window, size))
            ok = save(window.grabWindow(),
                      QStringLiteral("%1/gallery-dialog-form-%2.png").arg(out, sizeName(size))) &&
                 ok;
        else
            ok = false;
        for (const auto& [name, ask] : asks) {
            const QString path =
                QStringLiteral("%1/gallery-dialog-%2-%3.png").arg(out, name, sizeName(size));
            ok = shootDialog(engine, scope, size, path, ask) && ok;
        }
    }
    return ok;
}

// Registers the shots under the name "gallery".
const RegisterShots gallery("gallery", galleryShots);

}  // namespace
}  // namespace kestrova::snapshot
