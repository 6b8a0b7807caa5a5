import QtQuick
import QtQuick.Controls.Basic
import Kestrova

// A switch with a title and, under it, an optional subtitle; the whole row toggles it, by a
// tap, Space or Enter. `toggled(on)` follows every change the user makes.
FocusScope {
    id: row

    property string title
    property string subtitle
    property alias checked: control.checked

    signal toggled(bool on)

    implicitWidth: control.implicitWidth
    implicitHeight: control.implicitHeight

    Switch {
        id: control
        anchors.fill: parent
        focus: true
        text: row.title
        hoverEnabled: true
        leftPadding: 12
        rightPadding: 12
        topPadding: 10
        bottomPadding: 10
        spacing: 16
        Accessible.name: row.title
        Accessible.description: row.subtitle
        // A press from assistive technology switches as a click does, and says so.
        Accessible.onPressAction: {
            toggle()
            toggled()
        }
        Accessible.onToggleAction: {
            toggle()
            toggled()
        }
        Keys.onReturnPressed: {
            toggle()
            toggled()
        }
        Keys.onEnterPressed: {
            toggle()
            toggled()
        }
        onToggled: row.toggled(checked)

        indicator: Rectangle {
            x: control.width - width - control.rightPadding
            y: (control.height - height) / 2
            implicitWidth: 44
            implicitHeight: 26
            radius: height / 2
            color: control.checked ? Theme.accent : Theme.line
            opacity: control.enabled ? 1 : 0.45
            Behavior on color {
                ColorAnimation { duration: 120 }
            }
            Rectangle {
                x: control.checked ? parent.width - width - 3 : 3
                anchors.verticalCenter: parent.verticalCenter
                width: 20
                height: 20
                radius: 10
                color: Theme.surface
                Behavior on x {
                    NumberAnimation { duration: 120 }
                }
            }
        }
        contentItem: Column {
            rightPadding: control.indicator.width + control.spacing
            spacing: 2
            PlainText {
                width: parent.width - parent.rightPadding
                text: control.text
                style: Theme.bodyMedium
                color: control.enabled ? Theme.ink : Theme.muted
                wrapMode: Text.Wrap
                // Read as the switch's name.
                Accessible.ignored: true
            }
            PlainText {
                width: parent.width - parent.rightPadding
                visible: row.subtitle !== ""
                text: row.subtitle
                style: Theme.subtitle
                color: Theme.muted
                wrapMode: Text.Wrap
                Accessible.ignored: true
            }
        }
        background: Item {
            Rectangle {
                anchors.fill: parent
                radius: 14
                color: Theme.ink
                opacity: control.pressed ? 0.06 : control.hovered ? 0.03 : 0
            }
            Rectangle {
                anchors.fill: parent
                radius: 14
                color: "transparent"
                border.width: 2
                border.color: Theme.accent
                visible: control.visualFocus
            }
        }
    }
}
