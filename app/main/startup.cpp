#include "main/startup.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLocale>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <memory>
#include <stdexcept>

#include "app_state/app_state.h"
#include "app_state/debug_log.h"
#include "export/import_zip.h"
#include "main/app_scope.h"
#include "models/futures.h"
#include "platform/qt_platform.h"
#include "platform/qt_printer.h"
#include "platform/window_dialogs.h"
#include "platform/window_file_dialogs.h"
#include "store/folder_lock.h"
#include "store/store.h"
#include "templates/templates.h"
#include "theme/theme.h"
#include "widgets/shadow_provider.h"

namespace kestrova {
namespace {

// Everything the running program holds, owned by the QML engine so that it outlives the
// screens. Destroyed in reverse: the scope, the state, the store (finishing its writes),
// and last the folder's lock.
class Session : public QObject {
  public:
    Session(std::unique_ptr<FolderLock> lock, std::shared_ptr<FileStore> store,
            std::unique_ptr<AppState> state, const AppScope::RootScreen& makeRoot, QObject* parent)
        : QObject(parent),
          lock_(std::move(lock)),
          store_(std::move(store)),
          state_(std::move(state)),
          scope_(std::make_unique<AppScope>(*state_, windowServices(), makeRoot)) {}

    AppScope& scope() { return *scope_; }
    // Waits for every write asked so far: nothing typed is lost by closing the window.
    void finishWrites() { await(store_->whenIdle()); }

  private:
    std::unique_ptr<FolderLock> lock_;
    std::shared_ptr<FileStore> store_;
    std::unique_ptr<AppState> state_;
    std::unique_ptr<AppScope> scope_;
};

// Qt's own messages (QML warnings among them) go to the debug log with everything else.
void logQtMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    debugLog::write(qFormatLogMessage(type, context, message));
}

}  // namespace

void prepareEngine(QQmlEngine& engine) {
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    engine.addImageProvider(QStringLiteral("kestrova"), new ShadowImageProvider);
    useInterFont();
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

QQuickItem* createItem(QQmlEngine& engine, const QString& file, const QVariantMap& properties) {
    QQmlComponent component(&engine, QUrl("qrc:/qt/qml/Kestrova/" + file));
    std::unique_ptr<QObject> object(component.createWithInitialProperties(properties));
    auto* item = qobject_cast<QQuickItem*>(object.get());
    if (!item)
        throw std::runtime_error("Could not make " + file.toStdString() + ": " +
                                 component.errorString().toStdString());
    object.release();
    return item;
}

QQuickItem* createRoot(QQmlEngine& engine, AppScope& scope) {
    return createItem(engine, QStringLiteral("main/QuorvelApp.qml"),
                      {{"scope", QVariant::fromValue(&scope)}});
}

PlatformServices windowServices() {
    PlatformServices services;
    auto files = std::make_unique<WindowFileDialogs>();
    services.images = std::make_unique<FileImagePicker>(*files);
    services.files = std::move(files);
    services.urls = std::make_unique<QtUrlLauncher>();
    services.clipboard = std::make_unique<QtClipboard>();
    services.dialogs = std::make_unique<WindowDialogs>();
    services.importZip = importZip;
    services.printer = std::make_unique<QtPrinter>();
    return services;
}

QQuickItem* startApplication(QQmlEngine& engine, const AppScope::RootScreen& makeRoot) {
    // 1. The toolkit is up before anything touches the file system.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        throw std::logic_error("the UI toolkit is not initialised");
    prepareEngine(engine);

    const QString root = defaultDataFolder();
    auto lock = FolderLock::tryAcquire(root);
    if (!lock)
        return createItem(engine, QStringLiteral("main/HeldElsewhere.qml"),
                          {{"message", QString::fromUtf8(FolderLock::kHeldElsewhere)}});
    debugLog::setFile(root + "/kestrova.log");
    qInstallMessageHandler(logQtMessage);

    // 2. The store, 3. the state; their errors stop the start-up.
    std::shared_ptr<FileStore> store = openStoreAt(root);
    std::unique_ptr<AppState> state = AppState::load(store, builtInTemplates());

    // 4. The root of the screens.
    auto* session = new Session(std::move(lock), store, std::move(state), makeRoot, &engine);
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, session,
                     [session] { session->finishWrites(); });
    return createRoot(engine, session->scope());
}

}  // namespace kestrova
