// The UI engine on Linux: Qt Quick hosting the application code of "data/app.so".
#define KESTROVA_ENGINE_IMPLEMENTATION
#include "kestrova_engine.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLibrary>
#include <QPointer>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QScreen>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "kestrova_app.h"

struct kestrova_engine_registrar {
    std::string pluginName;
};

struct kestrova_engine_view {
    std::unique_ptr<QQuickWindow> window;
};

struct kestrova_engine_engine {
    std::unique_ptr<QGuiApplication> ownedApplication;
    QLibrary library;
    kestrova_app_entry_point entry = nullptr;
    std::vector<std::string> arguments;
    std::map<std::string, kestrova_engine_registrar> registrars;

    std::unique_ptr<QQmlEngine> qml;
    QPointer<QQuickItem> root;
    // Receives the window's frame signals on this thread; they are sent from the render thread.
    std::unique_ptr<QObject> frameListener;
    kestrova_engine_frame_callback frameCallback = nullptr;
    void* frameUserData = nullptr;

    ~kestrova_engine_engine() {
        // The item first, then the QML engine with the application state it holds.
        delete root.data();
        frameListener.reset();
        qml.reset();
    }
};

struct kestrova_engine_view_controller {
    std::unique_ptr<kestrova_engine_engine> engine;
    kestrova_engine_view view;

    ~kestrova_engine_view_controller() {
        // The application's item lives in the window's scene: it goes before the window.
        if (engine) delete engine->root.data();
        view.window.reset();
        engine.reset();
    }
};

namespace {

// Program arguments for a QGuiApplication made here: it keeps argc and argv by reference.
int gArgc = 1;
char gProgramName[] = "kestrova";
char* gArgv[] = {gProgramName, nullptr};

QString programFolder() {
    const QFileInfo self(QStringLiteral("/proc/self/exe"));
    return self.exists() ? QFileInfo(self.symLinkTarget()).absolutePath() : QDir::currentPath();
}

QString resolved(const char* path) {
    const QString text = QString::fromUtf8(path ? path : "");
    if (text.isEmpty() || QDir::isAbsolutePath(text)) return text;
    return QDir(programFolder()).filePath(text);
}

}  // namespace

extern "C" {

kestrova_engine_engine* kestrova_engine_create(const char* assets_path, const char* icu_data_path,
                                               const char* aot_library_path,
                                               const char* entry_point, int argc,
                                               const char* const* argv) {
    // The assets travel inside the application code and Qt uses the system's ICU data.
    (void)assets_path;
    (void)icu_data_path;

    auto engine = std::make_unique<kestrova_engine_engine>();
    if (!QCoreApplication::instance()) {
        QGuiApplication::setApplicationName(QStringLiteral("Kestrova"));
        engine->ownedApplication = std::make_unique<QGuiApplication>(gArgc, gArgv);
    } else if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        std::fputs("The engine needs a graphical application object.\n", stderr);
        return nullptr;
    }

    const QString library = resolved(aot_library_path);
    engine->library.setFileName(library);
    if (!engine->library.load()) {
        std::fprintf(stderr, "Could not load %s: %s\n", qPrintable(library),
                     qPrintable(engine->library.errorString()));
        return nullptr;
    }
    const char* symbol =
        entry_point && *entry_point ? entry_point : KESTROVA_APP_DEFAULT_ENTRY_POINT;
    engine->entry = reinterpret_cast<kestrova_app_entry_point>(engine->library.resolve(symbol));
    if (!engine->entry) {
        std::fprintf(stderr, "%s has no entry point %s\n", qPrintable(library), symbol);
        return nullptr;
    }
    for (int i = 0; i < argc; ++i) engine->arguments.emplace_back(argv[i] ? argv[i] : "");
    return engine.release();
}

kestrova_engine_registrar* kestrova_engine_get_plugin_registrar(kestrova_engine_engine* engine,
                                                                const char* plugin_name) {
    // The platform services (dialogs, printing, sharing, URLs) are part of the application
    // code on this platform; the registrars exist so that a launcher can name them.
    static const char* const kKnown[] = {"file_dialogs", "printing", "sharing", "url_launcher"};
    if (!engine || !plugin_name) return nullptr;
    for (const char* known : kKnown) {
        if (std::string(known) == plugin_name) {
            auto& registrar = engine->registrars[known];
            registrar.pluginName = known;
            return &registrar;
        }
    }
    return nullptr;
}

kestrova_engine_view_controller* kestrova_engine_create_view_controller(
    int width, int height, kestrova_engine_engine* engine) {
    if (!engine) return nullptr;
    auto controller = std::make_unique<kestrova_engine_view_controller>();
    controller->engine.reset(engine);

    auto window = std::make_unique<QQuickWindow>();
    // The page background, so that nothing else shows before the first frame of the scene.
    window->setColor(QColor(0xFB, 0xFC, 0xFE));
    const qreal ratio = window->screen() ? window->screen()->devicePixelRatio() : 1.0;
    window->resize(qMax(1, qRound(width / ratio)), qMax(1, qRound(height / ratio)));

    engine->qml = std::make_unique<QQmlEngine>();
    QObject::connect(engine->qml.get(), &QQmlEngine::quit, QCoreApplication::instance(),
                     &QCoreApplication::quit, Qt::QueuedConnection);
    std::vector<const char*> argv;
    for (const std::string& argument : engine->arguments) argv.push_back(argument.c_str());
    QQuickItem* root = engine->entry(engine->qml.get(), static_cast<int>(argv.size()), argv.data());
    if (!root) return nullptr;  // the controller shuts the engine down

    engine->root = root;
    QQmlEngine::setObjectOwnership(root, QQmlEngine::CppOwnership);
    // Sized from the window, which has its size before it is first shown: the scene is laid
    // out at its size before the first frame.
    QQuickWindow* view = window.get();
    root->setParentItem(view->contentItem());
    root->setSize(view->size());
    QObject::connect(view, &QWindow::widthChanged, root, [root](int w) { root->setWidth(w); });
    QObject::connect(view, &QWindow::heightChanged, root, [root](int h) { root->setHeight(h); });

    engine->frameListener = std::make_unique<QObject>();
    QObject::connect(
        window.get(), &QQuickWindow::frameSwapped, engine->frameListener.get(),
        [engine] {
            const kestrova_engine_frame_callback callback = engine->frameCallback;
            void* userData = engine->frameUserData;
            engine->frameCallback = nullptr;
            engine->frameUserData = nullptr;
            if (callback) callback(userData);
        },
        Qt::QueuedConnection);
    controller->view.window = std::move(window);
    return controller.release();
}

void kestrova_engine_destroy_view_controller(kestrova_engine_view_controller* controller) {
    delete controller;
}

kestrova_engine_view* kestrova_engine_view_controller_get_view(
    kestrova_engine_view_controller* controller) {
    return controller && controller->view.window ? &controller->view : nullptr;
}

void* kestrova_engine_view_get_native_window(kestrova_engine_view* view) {
    return view ? view->window.get() : nullptr;
}

bool kestrova_engine_handle_top_level_window_message(kestrova_engine_view_controller*, void*,
                                                     uint32_t, uintptr_t, intptr_t, intptr_t*) {
    // The view is the top-level window here: Qt delivers its events itself.
    return false;
}

void kestrova_engine_set_next_frame_callback(kestrova_engine_engine* engine,
                                             kestrova_engine_frame_callback callback,
                                             void* user_data) {
    if (!engine) return;
    engine->frameCallback = callback;
    engine->frameUserData = callback ? user_data : nullptr;
}

void kestrova_engine_force_redraw(kestrova_engine_view_controller* controller) {
    if (controller && controller->view.window) controller->view.window->update();
}

void kestrova_engine_reload_system_fonts(kestrova_engine_engine*) {
    // Qt reads the system's font list once; setting the application font again makes every
    // text lay itself out anew with what is installed.
    QGuiApplication::setFont(QGuiApplication::font());
}

uint32_t kestrova_engine_monitor_dpi(void* monitor) {
    QScreen* screen = monitor ? static_cast<QScreen*>(monitor) : QGuiApplication::primaryScreen();
    if (!screen) return 96;
    return static_cast<uint32_t>(qRound(96.0 * screen->devicePixelRatio()));
}

void kestrova_engine_resync_output_streams(void) {
    // C and C++ streams share the C library's buffers here; flushing is all it takes.
    std::fflush(stdout);
    std::fflush(stderr);
}

}  // extern "C"
