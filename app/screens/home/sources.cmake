kestrova_ui_sources(
    SOURCES
        about_controller.h about_controller.cpp
        home_controller.h home_controller.cpp
        home_layout.h
        project_cards.h project_cards.cpp
        projects_controller.h projects_controller.cpp
        template_rows.h template_rows.cpp
        tests_controller.h tests_controller.cpp
        website.h website.cpp
    QML_FILES
        AboutPage.qml BigAction.qml DestinationButton.qml HeroPanel.qml HomeScreen.qml
        ProjectCard.qml ProjectsPage.qml TemplateRowButton.qml TestsPage.qml WebsiteLink.qml)
