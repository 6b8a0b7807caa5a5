import QtQuick
import QtQuick.Controls.Basic
import Kestrova

// One destination of the rail or the bottom bar (a page tab): its icon in a pill that the
// accent's soft companion fills when it is selected, and its label under it.
TabButton {
    id: button

    required property var destination
    readonly property bool selected: destination.selected

    text: destination.label
    checkable: false
    hoverEnabled: true
    padding: 0
    implicitHeight: 64
    Accessible.name: text
    Accessible.checked: selected
    Accessible.onPressAction: clicked()

    contentItem: Item {
        Column {
            anchors.centerIn: parent
            spacing: 4
            Rectangle {
                anchors.horizontalCenter: parent.horizontalCenter
                width: 56
                height: 32
                radius: 16
                color: button.selected ? Theme.accentSoft
                                       : button.hovered ? Theme.hairline : "transparent"
                Icon {
                    anchors.centerIn: parent
                    width: 24
                    height: 24
                    name: button.selected ? button.destination.selectedIcon : button.destination.icon
                    color: button.selected ? Theme.accent : Theme.muted
                }
            }
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: button.text
                color: button.selected ? Theme.ink : Theme.muted
                font: button.selected ? Theme.captionBold : Theme.captionMedium
            }
        }
    }
    background: Item {}
}
