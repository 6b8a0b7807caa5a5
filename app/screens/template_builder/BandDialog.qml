import QtQuick
import QtQuick.Layouts
import Kestrova

// A condition band of a number block: its name, the limit it applies below (none for the top
// band) and whether values in it are flagged. "OK" needs a name.
DialogShell {
    id: dialog

    required property BandDialogModel model

    title: "Band"
    preferredWidth: 380
    confirmText: "OK"
    confirmEnabled: dialog.model.canAccept
    initialFocus: nameField

    TextInputField {
        id: nameField
        Layout.fillWidth: true
        label: "Name"
        hint: "Moderate (0.2 to 0.5 mm)"
        initialText: dialog.model.label
        onEdited: text => dialog.model.label = text
    }
    TextInputField {
        Layout.fillWidth: true
        label: "Applies below"
        helperText: "Leave empty for the top band"
        allowedCharacters: "[0-9.\\-]"
        inputMethodHints: Qt.ImhFormattedNumbersOnly
        initialText: dialog.model.upTo
        onEdited: text => dialog.model.upTo = text
    }
    SwitchRow {
        Layout.fillWidth: true
        title: "Flag values in this band"
        checked: dialog.model.flag
        onToggled: on => dialog.model.flag = on
    }
}
