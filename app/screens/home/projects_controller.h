#pragma once

#include <QtQml/qqmlregistration.h>
#include <QString>

#include "main/screen_controller.h"
#include "screens/home/project_cards.h"
#include "screens/home/website.h"
#include "widgets/row_model.h"

namespace kestrova {

// A new job: one area "Area 1", the usual five tests planned, visited now.
Project newProjectRecord();

// The projects page: the cards of every project, the ways to start one, and opening one.
class ProjectsController : public kestrova::ScreenController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the home screen")
    Q_PROPERTY(kestrova::RowModel* projects READ projects CONSTANT)
    Q_PROPERTY(kestrova::Website* website READ website CONSTANT)

  public:
    explicit ProjectsController(AppScope& scope, QObject* parent = nullptr);

    QString page() const override { return QStringLiteral("screens/home/ProjectsPage.qml"); }
    KeyedRows<ProjectCard>* projects() { return &cards_; }
    Website* website() { return &website_; }

    // Adds a new copy of the example job at the top; stays on the page.
    Q_INVOKABLE void loadExample();
    // Adds a new project, waits until it is saved and opens it.
    Q_INVOKABLE void newProject();
    // Asks for an exported zip, imports it and opens the project.
    Q_INVOKABLE void openZip();
    Q_INVOKABLE void openProject(const QString& projectId);

    Q_INVOKABLE bool compactHero(qreal windowWidth) const;
    Q_INVOKABLE bool actionsSideBySide(qreal availableWidth) const;

  protected:
    bool concerns(const StateChange& change) const override;
    void refresh() override;

  private:
    Action newProjectFlow();
    Action openZipFlow();
    void show(Project& project);

    KeyedRows<ProjectCard> cards_;
    Website website_;
};

}  // namespace kestrova
