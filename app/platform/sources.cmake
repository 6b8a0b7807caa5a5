kestrova_ui_sources(
    SOURCES
        dialogs.h dialogs.cpp
        on_pool.h
        platform.h
        qt_platform.h qt_platform.cpp
        window_dialogs.h window_dialogs.cpp
        window_file_dialogs.h window_file_dialogs.cpp
    QML_FILES FileDialogHost.qml)
