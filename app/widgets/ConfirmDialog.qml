import QtQuick
import QtQuick.Layouts
import Kestrova

// Asks to confirm an action: the title, the message, "Cancel" and a filled button with the
// `ok` text. Only that button confirms (true); anything else, dismissing too, gives false.
DialogShell {
    id: dialog

    property string message
    property string ok: "Delete"

    preferredWidth: Theme.dialogWidthWide
    confirmText: ok
    confirmValue: true
    dismissValue: false

    PlainText {
        Layout.fillWidth: true
        text: dialog.message
        color: Theme.muted
        wrapMode: Text.Wrap
    }
}
