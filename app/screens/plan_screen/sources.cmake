kestrova_ui_sources(
    SOURCES
        plan_screen.h plan_screen.cpp
    QML_FILES
        PlanChipsRow.qml PlanScreen.qml PlanTestRow.qml)
