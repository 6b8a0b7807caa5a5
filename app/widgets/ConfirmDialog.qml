import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import Kestrova

// Asks to confirm an action: the title, the message, "Cancel" and a filled button with the
// `ok` text. Only that button confirms; anything else, dismissing too, does not.
Dialog {
    id: dialog

    property string message
    property string ok: "Delete"
    // True for the `ok` button, false otherwise.
    signal finished(var answer)
    property bool answered: false

    function answer(accepted: bool) {
        if (answered)
            return
        answered = true
        finished(accepted)
        close()
    }

    parent: T.Overlay.overlay
    anchors.centerIn: parent
    width: Math.min(440, parent ? parent.width - 48 : 440)
    modal: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    padding: 24
    onClosed: answer(false)

    background: Rectangle {
        radius: 22
        color: Theme.surface
    }
    header: Text {
        leftPadding: 24
        rightPadding: 24
        topPadding: 22
        text: dialog.title
        color: Theme.ink
        font.pixelSize: 20
        font.weight: Font.Bold
        font.letterSpacing: Theme.headlineSpacing
        wrapMode: Text.Wrap
        Accessible.role: Accessible.Heading
        Accessible.name: text
    }
    contentItem: Text {
        text: dialog.message
        color: Theme.muted
        font.pixelSize: 14
        wrapMode: Text.Wrap
    }
    footer: Row {
        layoutDirection: Qt.RightToLeft
        spacing: 8
        rightPadding: 20
        bottomPadding: 20
        PillButton {
            text: dialog.ok
            onClicked: dialog.answer(true)
        }
        PillButton {
            text: "Cancel"
            kind: "text"
            onClicked: dialog.answer(false)
        }
    }
}
