kestrova_ui_sources(
    SOURCES
        structure_fields.h structure_fields.cpp
        structure_photos.h structure_photos.cpp
        structure_plan_rows.h structure_plan_rows.cpp
        structure_screen.h structure_screen.cpp
    QML_FILES
        GeneralPhotos.qml PlanRow.qml StructureScreen.qml)
