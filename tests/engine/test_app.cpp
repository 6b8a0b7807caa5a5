// A stand-in for app.so: its entry point hands the engine a plain QML rectangle, or null (a
// failed start-up) when its first argument is "fail".
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <cstring>

#include "kestrova_app.h"

extern "C" KESTROVA_APP_API QQuickItem* kestrova_app_main(QQmlEngine* engine, int argc,
                                                          const char* const* argv) {
    if (argc > 0 && std::strcmp(argv[0], "fail") == 0) return nullptr;
    QQmlComponent component(engine);
    component.setData("import QtQuick\nRectangle { objectName: \"testRoot\"; color: \"teal\" }",
                      QUrl());
    return qobject_cast<QQuickItem*>(component.create());
}

// An entry point by another name, for launchers that name theirs.
extern "C" KESTROVA_APP_API QQuickItem* other_entry(QQmlEngine* engine, int argc,
                                                    const char* const* argv) {
    return kestrova_app_main(engine, argc, argv);
}
