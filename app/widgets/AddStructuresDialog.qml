import QtQuick
import QtQuick.Layouts
import Kestrova

// "Add structures": one named structure, or a numbered run with a preview of its names, and
// the type of them all. Its rules are the model's; "Add" gives true and the caller reads the
// names and the type from the model.
DialogShell {
    id: dialog

    required property AddStructuresModel model

    preferredWidth: Theme.dialogWidth
    confirmText: "Add"
    confirmValue: true
    confirmEnabled: dialog.model.canAdd
    initialFocus: nameField

    SegmentedButtons {
        Layout.fillWidth: true
        name: "How many"
        allowNone: false
        segments: [{ text: "One", value: "one" }, { text: "A numbered run", value: "run" }]
        value: dialog.model.runMode ? "run" : "one"
        onChosen: value => dialog.model.runMode = value === "run"
    }
    TextInputField {
        id: nameField
        Layout.fillWidth: true
        visible: !dialog.model.runMode
        label: "Name or ID"
        initialText: dialog.model.name
        onEdited: text => dialog.model.name = text
    }
    RowLayout {
        Layout.fillWidth: true
        visible: dialog.model.runMode
        spacing: Theme.space4
        TextInputField {
            Layout.fillWidth: true
            Layout.preferredWidth: 2
            label: "Prefix"
            initialText: dialog.model.prefix
            onEdited: text => dialog.model.prefix = text
        }
        TextInputField {
            Layout.fillWidth: true
            Layout.preferredWidth: Theme.hairlineWidth
            label: "From"
            initialText: dialog.model.from
            allowedCharacters: "[0-9]"
            inputMethodHints: Qt.ImhDigitsOnly
            onEdited: text => dialog.model.from = text
        }
        TextInputField {
            Layout.fillWidth: true
            Layout.preferredWidth: Theme.hairlineWidth
            label: "To"
            initialText: dialog.model.to
            allowedCharacters: "[0-9]"
            inputMethodHints: Qt.ImhDigitsOnly
            onEdited: text => dialog.model.to = text
        }
    }
    DropDown {
        Layout.fillWidth: true
        label: "Type"
        entries: dialog.model.types
        currentIndex: dialog.model.typeIndex
        onActivated: index => dialog.model.typeIndex = index
    }
    PlainText {
        Layout.fillWidth: true
        visible: dialog.model.runMode
        text: dialog.model.preview
        color: dialog.model.canAdd ? Theme.muted : Theme.flag
        style: Theme.subtitle
        wrapMode: Text.Wrap
    }
}
