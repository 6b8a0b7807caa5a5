kestrova_ui_sources(
    SOURCES
        file_move.h file_move.cpp
        summary_facts.h summary_facts.cpp
        summary_screen.h summary_screen.cpp
        zip_export.h zip_export.cpp
    QML_FILES SummaryScreen.qml SummaryOption.qml SummaryStat.qml)
