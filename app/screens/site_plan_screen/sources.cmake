kestrova_ui_sources(
    SOURCES
        plan_image.h plan_image.cpp
        site_plan_rows.h site_plan_rows.cpp
        site_plan_screen.h site_plan_screen.cpp
    QML_FILES
        PinMarker.qml PlanStructureItem.qml SitePlanScreen.qml)
