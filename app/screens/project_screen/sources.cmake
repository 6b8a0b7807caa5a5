kestrova_ui_sources(
    SOURCES
        job_fields.h job_fields.cpp
        mini_ring.h mini_ring.cpp
        project_rows.h project_rows.cpp
        project_screen.h project_screen.cpp
    QML_FILES
        AddStructuresRow.qml AreaHeadRow.qml AreasHeadRow.qml CopyBanner.qml
        FinishSection.qml JobSection.qml MiniRing.qml NoAreasRow.qml OpenTestRow.qml
        ProgressHeadRow.qml ProjectScreen.qml SitePlanDropArea.qml SitePlanRow.qml
        SitePlansHeadRow.qml StepHeader.qml StructureRow.qml TestPlanSection.qml)
