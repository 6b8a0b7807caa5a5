#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QUrl>
#include <QVariantMap>

#include "models/project.h"
#include "models/test_template.h"

namespace kestrova {

// Where the screens go: pages pushed on and popped off the window's one navigation stack.
// Controllers decide; the shell's StackView carries it out.
class Navigator : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made at start-up")

  public:
    explicit Navigator(QObject* parent = nullptr);

    // The project screen of the project. Until it is built, a plain page with its title.
    void openProject(const Project& project);
    // The template builder on a template, or on a new one when there is none. Until it is
    // built, a plain page with the template's name.
    void openTemplateBuilder(const TestTemplate* tmpl);
    Q_INVOKABLE void back();

    static QUrl pageUrl(const QString& fileInModule);

  signals:
    void pushRequested(const QUrl& page, const QVariantMap& properties);
    void popRequested();
};

}  // namespace kestrova
