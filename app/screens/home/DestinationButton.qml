import QtQuick
import Kestrova

// One destination of the rail or the bottom bar (a page tab): its icon in a pill that the
// accent's soft companion fills when it is selected, and its label under it. It works as every
// toggle does: a tap, Space, Enter or a screen reader asks for the page once (`clicked`); the
// home screen's current page sets `selected`.
Toggle {
    id: button

    required property var destination
    readonly property bool selected: destination.selected
    readonly property string text: destination.label

    signal clicked

    implicitHeight: 64
    implicitWidth: 80
    checked: selected
    ringRadius: Theme.radiusXl
    ringInset: Theme.focusRingGap + Theme.focusRingWidth + 2
    Accessible.role: Accessible.PageTab
    Accessible.name: text
    onActivated: clicked()

    Column {
        anchors.centerIn: parent
        spacing: Theme.space2
        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 56
            height: 32
            radius: Theme.radiusXl
            color: button.selected ? Theme.accentSoft
                                   : button.hovered ? Theme.hairline : "transparent"
            Icon {
                anchors.centerIn: parent
                width: Theme.iconXl
                height: Theme.iconXl
                name: button.selected ? button.destination.selectedIcon : button.destination.icon
                color: button.selected ? Theme.accent : Theme.muted
            }
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: button.text
            color: button.selected ? Theme.ink : Theme.muted
            font: button.selected ? Theme.captionBold : Theme.captionMedium
            Accessible.ignored: true
        }
    }
}
