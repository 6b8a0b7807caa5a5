import QtQuick
import Kestrova

// What the choice and filter chips share: a pill with a line border that fills with `tint`
// and shows a tick while `selected`. `compact` has less padding. A chip does not change its own
// state: a tap, Space or Enter asks its owner (`clicked`), which sets `selected`.
//
// It is an item of its own rather than a button control, so that screen readers see the role
// each kind of chip gives it (Qt 6.4's controls put their own role in place of one given).
Item {
    id: chip

    property string text
    property bool selected: false
    property color tint: Theme.accentSoft
    property bool compact: false
    readonly property bool pressed: tap.pressed
    readonly property bool hovered: hover.hovered
    readonly property color fill: selected ? tint : Theme.surface

    signal clicked

    implicitWidth: face.implicitWidth + (compact ? 8 + 10 : 12 + 14)
    implicitHeight: compact ? 28 : 34
    activeFocusOnTab: true
    opacity: enabled ? 1 : 0.45
    Accessible.name: text
    Accessible.focusable: true
    Accessible.checkable: true
    Accessible.checked: selected
    Accessible.onPressAction: chip.clicked()
    Accessible.onToggleAction: chip.clicked()
    Keys.onPressed: event => {
        if (event.key === Qt.Key_Space || event.key === Qt.Key_Return || event.key === Qt.Key_Enter) {
            if (!event.isAutoRepeat)
                chip.clicked()
            event.accepted = true
        }
    }

    TapHandler {
        id: tap
        onTapped: chip.clicked()
    }
    HoverHandler {
        id: hover
    }
    Rectangle {
        anchors.fill: parent
        radius: height / 2
        color: chip.fill
        border.width: chip.selected ? 0 : 1
        border.color: Theme.line
    }
    Rectangle {
        anchors.fill: parent
        radius: height / 2
        color: Theme.ink
        opacity: chip.pressed ? 0.08 : chip.hovered ? 0.04 : 0
    }
    // The keyboard's place.
    Rectangle {
        anchors.fill: parent
        anchors.margins: -3
        radius: height / 2
        color: "transparent"
        border.width: 2
        border.color: Theme.accent
        visible: chip.activeFocus
    }
    Row {
        id: face
        x: chip.compact ? 8 : 12
        anchors.verticalCenter: parent.verticalCenter
        spacing: 6
        Icon {
            anchors.verticalCenter: parent.verticalCenter
            visible: chip.selected
            width: chip.compact ? 14 : 18
            height: width
            name: "check"
            color: Theme.ink
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: chip.text
            font: chip.compact ? Theme.captionSemiBold : Theme.label
            color: chip.selected ? Theme.ink : Theme.muted
            // Read as the chip's name.
            Accessible.ignored: true
        }
    }
}
