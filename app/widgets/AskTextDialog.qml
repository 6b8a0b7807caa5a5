import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import QtQuick.Layouts
import Kestrova

// Asks for one text: a field that starts with the initial text and has the focus, under the
// title. "OK" or Enter gives the text as typed; "Cancel", Escape or a click outside give none.
Dialog {
    id: dialog

    property string initial
    property string label
    // The text as typed, or null when the dialog was dismissed.
    signal finished(var answer)
    property bool answered: false

    function answer(accepted: bool) {
        if (answered)
            return
        answered = true
        finished(accepted ? field.text : null)
        close()
    }

    parent: T.Overlay.overlay
    anchors.centerIn: parent
    width: Math.min(440, parent ? parent.width - 48 : 440)
    modal: true
    focus: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    padding: 24
    onOpened: field.forceActiveFocus()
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
    ColumnLayout {
        anchors.fill: parent
        spacing: 6
        Text {
            visible: dialog.label !== ""
            text: dialog.label
            color: Theme.muted
            font.pixelSize: 12
        }
        TextField {
            id: field
            Layout.fillWidth: true
            text: dialog.initial
            color: Theme.ink
            selectByMouse: true
            Accessible.name: dialog.label !== "" ? dialog.label : dialog.title
            onAccepted: dialog.answer(true)
            background: Rectangle {
                implicitHeight: 44
                radius: 12
                color: Theme.surface
                border.width: field.activeFocus ? 2 : 1
                border.color: field.activeFocus ? Theme.accent : Theme.line
            }
        }
    }
    footer: Row {
        layoutDirection: Qt.RightToLeft
        spacing: 8
        rightPadding: 20
        bottomPadding: 20
        PillButton {
            text: "OK"
            onClicked: dialog.answer(true)
        }
        PillButton {
            text: "Cancel"
            kind: "text"
            onClicked: dialog.answer(false)
        }
    }
}
