// The entry point of the application code, which the engine calls once it has loaded
// data/app.so. The program's arguments are accepted and ignored.
#include <QtQml/qqmlextensionplugin.h>
#include <QQmlEngine>
#include <QQuickItem>
#include <cstdio>
#include <exception>

#include "kestrova_app.h"
#include "main/startup.h"
#include "screens/screens.h"

Q_IMPORT_QML_PLUGIN(KestrovaPlugin)

extern "C" KESTROVA_APP_API QQuickItem* kestrova_app_main(QQmlEngine* engine, int,
                                                          const char* const*) {
    try {
        return kestrova::startApplication(*engine, kestrova::screens::home);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "Kestrova could not start: %s\n", error.what());
    } catch (...) {
        std::fputs("Kestrova could not start: unknown error\n", stderr);
    }
    return nullptr;
}
