// A first window over the core while the screens are built: opens the data folder, counts
// what is stored and shows it.
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQmlContext>

#include "store/store.h"

int main(int argc, char* argv[]) {
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName("Kestrova");
    auto store = kestrova::openStore();
    const auto projects = store->listDocs("project_").result();

    QQmlApplicationEngine engine;
    engine.rootContext()->setContextProperty("dataFolder", store->location());
    engine.rootContext()->setContextProperty("projectCount", projects.size());
    engine.loadData(R"(
import QtQuick
import QtQuick.Window
Window {
    width: 1280; height: 720; visible: true; title: "Kestrova"
    Column {
        anchors.centerIn: parent; spacing: 8
        Text { text: "Kestrova"; font.pixelSize: 32; font.bold: true }
        Text { text: "Data folder: " + dataFolder }
        Text { text: projectCount + " stored projects" }
    }
}
)");
    if (engine.rootObjects().isEmpty()) return 1;
    return app.exec();
}
