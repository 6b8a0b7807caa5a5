kestrova_ui_sources(
    SOURCES
        dialogs.h dialogs.cpp
        on_pool.h
        pdf_pages.h pdf_pages.cpp
        plan_picture.h plan_picture.cpp
        platform.h
        printer.h qt_printer.h qt_printer.cpp
        progress_job.h progress_job.cpp
        qt_platform.h qt_platform.cpp
        window_dialogs.h window_dialogs.cpp
        window_file_dialogs.h window_file_dialogs.cpp
    QML_FILES FileDialogHost.qml)

# Printing goes through Qt Print Support.
find_package(Qt6 6.4 REQUIRED COMPONENTS PrintSupport)
target_link_libraries(kestrova_ui PUBLIC Qt6::PrintSupport)
