kestrova_ui_sources(
    SOURCES merge_screen.h merge_screen.cpp
    QML_FILES MergeScreen.qml)
