import QtQuick
import QtQuick.Layouts
import Kestrova

// Asks for one text: a field that starts with the initial text and has the focus, under the
// title, labelled by `label`. "OK" or Enter gives the text as typed; "Cancel", Escape or a
// click outside give null.
DialogShell {
    id: dialog

    property string initial
    property string label

    preferredWidth: Theme.dialogWidthWide
    confirmText: "OK"
    confirmValue: field.text
    initialFocus: field

    TextInputField {
        id: field
        Layout.fillWidth: true
        label: dialog.label
        initialText: dialog.initial
        Accessible.name: dialog.label !== "" ? dialog.label : dialog.title
    }
}
