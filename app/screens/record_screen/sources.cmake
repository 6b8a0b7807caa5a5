kestrova_ui_sources(
    SOURCES
        photo_viewer.h photo_viewer.cpp
        record_controller.h record_controller.cpp
        record_screen.cpp
        structure_label.h
    QML_FILES
        PhotoViewerDialog.qml RecordScreen.qml)
