// The Quick tests' main: the module with the example job in a fresh data folder, offscreen.
// A QML warning anywhere (a binding or reference error, a failed assignment, a missing type),
// or a warning of the program's own logging categories ("kestrova.*", such as an unknown icon
// name), fails the run, even when the test that caused it passed.
#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickTest/quicktest.h>
#include <QByteArrayView>
#include <QGuiApplication>
#include <QMutex>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlError>
#include <QStringList>
#include <cstdio>
#include <memory>

#include "main/startup.h"
#include "test_support.h"

Q_IMPORT_QML_PLUGIN(KestrovaPlugin)

namespace {

// Collects the warnings of the program's own categories on their way to the handler before it.
class OwnWarnings {
  public:
    static void install() { next_ = qInstallMessageHandler(&OwnWarnings::handle); }
    static QStringList taken() {
        QMutexLocker lock(&mutex_);
        return warnings_;
    }
    static void add(const QString& warning) {
        QMutexLocker lock(&mutex_);
        warnings_.append(warning);
    }

  private:
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& text) {
        const QByteArrayView category(context.category ? context.category : "");
        const bool own = category == "kestrova" || category.startsWith("kestrova.");
        if (own && type != QtDebugMsg && type != QtInfoMsg)
            add(QString::fromLatin1(category) + ": " + text);
        if (next_) next_(type, context, text);
    }

    static inline QMutex mutex_;
    static inline QStringList warnings_;
    static inline QtMessageHandler next_ = nullptr;
};

// The test log puts its own message handler in place when the first test starts, and passes
// nothing on to the one before it. So it is started here, before the first test file is read
// (its start is done once; the tests' own call then does nothing), and the collector goes on
// top of it. Ending the run puts the handler before the test log back.
void startTestLogUnderCollector(QQmlEngine& engine) {
    QQmlComponent component(&engine);
    component.setData("import QtTest\nTestResult {}", QUrl());
    std::unique_ptr<QObject> result(component.create());
    if (!result || !QMetaObject::invokeMethod(result.get(), "startLogging"))
        OwnWarnings::add("could not start the test log: " + component.errorString());
    OwnWarnings::install();
}

class Setup : public QObject {
    Q_OBJECT

  public:
    QStringList warnings;

  public slots:
    void qmlEngineAvailable(QQmlEngine* engine) {
        kestrova::prepareEngine(*engine);
        if (!collecting_) startTestLogUnderCollector(*engine);
        collecting_ = true;
        support_ = std::make_unique<kestrova::testing::TestSupport>();
        engine->rootContext()->setContextProperty("testSupport", support_.get());
        connect(engine, &QQmlEngine::warnings, this, [this](const QList<QQmlError>& errors) {
            for (const QQmlError& error : errors) warnings.append(error.toString());
        });
    }

  private:
    std::unique_ptr<kestrova::testing::TestSupport> support_;
    bool collecting_ = false;
};

}  // namespace

int main(int argc, char** argv) {
    // Made here rather than by the test runner, so that it outlives the fixtures.
    QGuiApplication app(argc, argv);
    Setup setup;
    const int failures = quick_test_main_with_setup(argc, argv, "kestrova_qml", nullptr, &setup);
    const QStringList warnings = setup.warnings + OwnWarnings::taken();
    if (!warnings.isEmpty()) {
        std::fprintf(stderr, "FAIL: %lld warnings of QML or of the program:\n",
                     static_cast<long long>(warnings.size()));
        for (const QString& warning : warnings) std::fprintf(stderr, "  %s\n", qPrintable(warning));
        return 1;
    }
    return failures;
}

#include "qml_test_main.moc"
