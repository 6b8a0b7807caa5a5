// The Quick tests' main: the module with the example job in a fresh data folder, offscreen.
// A QML warning anywhere (a binding or reference error, a failed assignment, a missing type)
// fails the run, even when the test that caused it passed.
#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickTest/quicktest.h>
#include <QGuiApplication>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlError>
#include <QStringList>
#include <cstdio>

#include "main/startup.h"
#include "test_support.h"

Q_IMPORT_QML_PLUGIN(KestrovaPlugin)

namespace {

class Setup : public QObject {
    Q_OBJECT

  public:
    QStringList warnings;

  public slots:
    void qmlEngineAvailable(QQmlEngine* engine) {
        kestrova::prepareEngine(*engine);
        support_ = std::make_unique<kestrova::testing::TestSupport>();
        engine->rootContext()->setContextProperty("testSupport", support_.get());
        connect(engine, &QQmlEngine::warnings, this, [this](const QList<QQmlError>& errors) {
            for (const QQmlError& error : errors) warnings.append(error.toString());
        });
    }

  private:
    std::unique_ptr<kestrova::testing::TestSupport> support_;
};

}  // namespace

int main(int argc, char** argv) {
    // Made here rather than by the test runner, so that it outlives the fixtures.
    QGuiApplication app(argc, argv);
    Setup setup;
    const int failures = quick_test_main_with_setup(argc, argv, "kestrova_qml", nullptr, &setup);
    if (!setup.warnings.isEmpty()) {
        std::fprintf(stderr, "FAIL: %lld QML warnings:\n",
                     static_cast<long long>(setup.warnings.size()));
        for (const QString& warning : setup.warnings)
            std::fprintf(stderr, "  %s\n", qPrintable(warning));
        return 1;
    }
    return failures;
}

#include "qml_test_main.moc"
