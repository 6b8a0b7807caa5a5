kestrova_ui_sources(
    SOURCES
        form_rows.h
        form_tab_keys.h form_tab_keys.cpp
        input_texts.h input_texts.cpp
        last_time.h last_time.cpp
        record_form.h record_form.cpp
        result_rows.h result_rows.cpp
        table_input_model.h table_input_model.cpp
    QML_FILES
        BlockLabel.qml ChoiceBlock.qml FormBlock.qml FormTextInput.qml HeaderBlock.qml
        InstructionBlock.qml MultiBlock.qml NumberInput.qml PhotoBlock.qml QuestionBlock.qml
        ReadingChip.qml RecordFormView.qml ResultsTable.qml SeriesInput.qml TableCell.qml
        TableInput.qml TableRowCard.qml)
