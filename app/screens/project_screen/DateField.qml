import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Kestrova

// A read-only field that shows a date: the label over a box with the date and a calendar
// icon. While `editable`, a tap (or Space or Enter) asks for another date (`picked`).
ColumnLayout {
    id: field

    property string label
    property string text
    property bool editable: true

    signal picked

    spacing: 6

    Text {
        Layout.fillWidth: true
        text: field.label
        color: box.activeFocus ? Theme.accent : Theme.muted
        font: Theme.captionMedium
        elide: Text.ElideRight
        // Read as the field's name.
        Accessible.ignored: true
    }
    AbstractButton {
        id: box
        Layout.fillWidth: true
        Layout.bottomMargin: 12
        enabled: field.editable
        focusPolicy: Qt.StrongFocus
        hoverEnabled: true
        text: field.text
        Accessible.role: Accessible.Button
        Accessible.name: field.label
        Accessible.description: field.text
        Accessible.onPressAction: clicked()
        Keys.onReturnPressed: clicked()
        Keys.onEnterPressed: clicked()
        onClicked: field.picked()

        FocusRing {
            shown: box.visualFocus
            cornerRadius: 12
        }
        contentItem: RowLayout {
            spacing: 8
            Text {
                Layout.fillWidth: true
                text: field.text
                color: Theme.ink
                font: Theme.body
                elide: Text.ElideRight
                Accessible.ignored: true
            }
            Icon {
                implicitWidth: 20
                implicitHeight: 20
                name: "calendar_today"
                color: Theme.muted
            }
        }
        leftPadding: 12
        rightPadding: 12
        topPadding: 14
        bottomPadding: 14
        background: Rectangle {
            radius: 12
            color: field.editable ? Theme.surface : Qt.rgba(Theme.ink.r, Theme.ink.g, Theme.ink.b, 0.03)
            border.width: 1
            border.color: Theme.line
            Rectangle {
                anchors.fill: parent
                radius: parent.radius
                color: Theme.ink
                opacity: box.pressed ? 0.06 : box.hovered ? 0.03 : 0
            }
        }
    }
}
