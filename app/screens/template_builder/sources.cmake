kestrova_ui_sources(
    SOURCES
        band_dialog.h band_dialog.cpp
        block_editor.h block_editor.cpp
        block_editor_rows.h
        block_list.h block_list.cpp
        block_texts.h block_texts.cpp
        column_dialog.h column_dialog.cpp
        template_builder.h template_builder.cpp
    QML_FILES
        BandDialog.qml BlockEditorPage.qml BlockList.qml BuilderPreview.qml ColumnDialog.qml
        FlagChoice.qml MinimumField.qml
        FormBlockRow.qml MoveControl.qml RemovableRow.qml TemplateBuilderPage.qml)
