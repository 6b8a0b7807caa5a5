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

    spacing: Theme.space3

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
        Layout.bottomMargin: Theme.space6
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

        contentItem: RowLayout {
            spacing: Theme.space4
            Text {
                Layout.fillWidth: true
                text: field.text
                color: Theme.ink
                font: Theme.body
                elide: Text.ElideRight
                Accessible.ignored: true
            }
            Icon {
                implicitWidth: Theme.iconM
                implicitHeight: Theme.iconM
                name: "calendar_today"
                color: Theme.muted
            }
        }
        leftPadding: Theme.space6
        rightPadding: Theme.space6
        topPadding: Theme.space7
        bottomPadding: Theme.space7
        background: FieldFrame {
            editable: field.editable
            ringShown: box.visualFocus
            stateOpacity: box.pressed ? 0.06 : box.hovered ? Theme.hoverOpacity : 0
        }
    }
}
