kestrova_ui_sources(
    SOURCES
        record_controller.h record_controller.cpp
        record_screen.cpp
    QML_FILES
        RecordScreen.qml)
