kestrova_ui_sources(
    SOURCES
        action.h
        app_scope.h app_scope.cpp
        job_screen.h job_screen.cpp
        messages.h messages.cpp
        navigator.h navigator.cpp
        photo_intake.h photo_intake.cpp
        photo_viewer.h photo_viewer.cpp
        plain_screen.h plain_screen.cpp
        screen_controller.h screen_controller.cpp
        startup.h startup.cpp
    QML_FILES
        QuorvelApp.qml HeldElsewhere.qml PhotoViewerDialog.qml PlainPage.qml SitePage.qml)
