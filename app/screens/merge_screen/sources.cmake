kestrova_ui_sources(
    SOURCES merge_rows.h merge_rows.cpp merge_screen.h merge_screen.cpp
    QML_FILES MergeScreen.qml MergeRowView.qml MergeChoice.qml)
