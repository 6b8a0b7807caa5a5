#pragma once

#include <QtQml/qqmlregistration.h>
#include <QFuture>
#include <QString>

#include "main/screen_controller.h"
#include "screens/home/project_cards.h"

namespace kestrova {

// A new job: one area "Area 1", the usual five tests planned, visited now.
Project newProjectRecord();

// The projects page: the cards of every project, the ways to start one, and opening one.
class ProjectsController : public kestrova::ScreenController {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(kestrova::ProjectCardModel* projects READ projects CONSTANT)

  public:
    explicit ProjectsController(QObject* parent = nullptr);
    explicit ProjectsController(AppScope* scope, QObject* parent = nullptr);

    ProjectCardModel* projects() { return &cards_; }

    // Adds a new copy of the example job at the top; stays on the page.
    Q_INVOKABLE void loadExample();
    // Adds a new project, waits until it is saved and opens it.
    Q_INVOKABLE void newProject() { startNewProject(); }
    // Asks for an exported zip, imports it and opens the project.
    Q_INVOKABLE void openZip() { startOpenZip(); }
    Q_INVOKABLE void openProject(const QString& projectId);

    Q_INVOKABLE bool compactHero(qreal windowWidth) const;
    Q_INVOKABLE bool actionsSideBySide(qreal availableWidth) const;

    // The same as newProject and openZip, for callers that wait: each completes when the
    // page has done all it will do.
    QFuture<void> startNewProject();
    QFuture<void> startOpenZip();

  protected:
    void refresh() override;

  private:
    ProjectCardModel cards_;
};

}  // namespace kestrova
