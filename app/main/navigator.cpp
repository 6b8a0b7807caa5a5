#include "main/navigator.h"

#include "widgets/display_texts.h"

namespace kestrova {

Navigator::Navigator(QObject* parent) : QObject(parent) {}

QUrl Navigator::pageUrl(const QString& fileInModule) {
    return QUrl("qrc:/qt/qml/Kestrova/" + fileInModule);
}

void Navigator::openProject(const Project& project) {
    emit pushRequested(pageUrl("main/PlainPage.qml"),
                       {{"title", project.titleOrUntitled()}, {"subject", project.id}});
}

void Navigator::openTemplateBuilder(const TestTemplate* tmpl) {
    emit pushRequested(pageUrl("main/PlainPage.qml"),
                       {{"title", tmpl ? tmpl->name : QStringLiteral("Build a new test")},
                        {"subject", tmpl ? tmpl->id : QString()}});
}

void Navigator::back() {
    emit popRequested();
}

}  // namespace kestrova
