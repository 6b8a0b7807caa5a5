kestrova_ui_sources(
    SOURCES
        add_structures.h add_structures.cpp
        plan_screen.h plan_screen.cpp
        structure_types.h
    QML_FILES
        AddStructuresDialog.qml PlanChipsRow.qml PlanScreen.qml PlanTestRow.qml)
