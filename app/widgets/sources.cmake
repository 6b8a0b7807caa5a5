kestrova_ui_sources(
    SOURCES
        add_structures.h add_structures.cpp
        blob_painter.h blob_painter.cpp
        block_kinds.h block_kinds.cpp
        date_picker_model.h date_picker_model.cpp
        display_texts.h display_texts.cpp
        photo_files.h photo_files.cpp
        photo_thumb.h photo_thumb.cpp
        pickers.h pickers.cpp
        plan_bar.h plan_bar.cpp
        rounded_image.h rounded_image.cpp
        row_model.h row_model.cpp
        set_if_changed.h
        status_row.h
        shadow_provider.h shadow_provider.cpp
        structure_label.h structure_types.h
        thumbnail_cache.h thumbnail_cache.cpp
    QML_FILES
        AddStructuresDialog.qml AppBar.qml AskTextDialog.qml BottomSheet.qml BrandMark.qml
        CardSlice.qml ConfirmDialog.qml ContentColumn.qml DialogHost.qml DialogShell.qml
        FloatingButton.qml GlassCard.qml
        IconButton.qml ListPage.qml LockedBanner.qml NumberBadge.qml PhotoThumb.qml PillButton.qml
        PlainText.qml PlanBar.qml ScreenPage.qml SiteBackground.qml SnackBar.qml SoftShadow.qml
        StatusIcon.qml StepSection.qml Tag.qml
        # The shared inputs
        Chip.qml ChoiceChip.qml DateField.qml DatePickerDialog.qml DropDown.qml FieldFrame.qml
        FilterChip.qml FocusRing.qml
        ListRow.qml LiveField.qml MenuButton.qml SegmentedButtons.qml SwitchRow.qml
        TextInputField.qml TickBox.qml Toggle.qml TypeField.qml YnnaPicker.qml)
