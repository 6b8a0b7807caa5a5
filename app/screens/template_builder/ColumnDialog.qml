import QtQuick
import QtQuick.Layouts
import Kestrova

// A column of a table block: its heading, its type and, for a number, its unit or, for a
// pick-one column, its options. "OK" needs a heading no other column has, and no option
// listed twice.
DialogShell {
    id: dialog

    required property ColumnDialogModel model

    title: dialog.model.title
    preferredWidth: 400
    confirmText: "OK"
    confirmEnabled: dialog.model.canAccept
    initialFocus: heading

    TextInputField {
        id: heading
        Layout.fillWidth: true
        label: "Column heading"
        helperText: dialog.model.headingError
        // Read with the field by screen readers.
        description: dialog.model.headingError
        error: dialog.model.headingError !== ""
        initialText: dialog.model.label
        onEdited: text => dialog.model.label = text
    }
    DropDown {
        Layout.fillWidth: true
        label: "Type"
        entries: dialog.model.kindNames
        currentIndex: dialog.model.kind
        onActivated: index => dialog.model.kind = index
    }
    TextInputField {
        Layout.fillWidth: true
        visible: dialog.model.showsUnit
        label: "Unit"
        initialText: dialog.model.unit
        onEdited: text => dialog.model.unit = text
    }
    TextInputField {
        Layout.fillWidth: true
        visible: dialog.model.showsOptions
        label: "Options, separated by commas"
        hint: "Minor, Moderate, Major"
        helperText: dialog.model.optionsError
        description: dialog.model.optionsError
        error: dialog.model.optionsError !== ""
        initialText: dialog.model.options
        onEdited: text => dialog.model.options = text
    }
}
