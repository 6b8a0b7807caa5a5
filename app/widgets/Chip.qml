import QtQuick
import Kestrova

// What the choice and filter chips share: a pill with a line border that fills with `tint`
// and shows a tick while `selected`. `compact` has less padding. A chip works as every toggle
// does: a tap, Space, Enter or a screen reader asks its owner once (`clicked`), whose model
// sets `selected`.
Toggle {
    id: chip

    property string text
    property bool selected: false
    property color tint: Theme.accentSoft
    property bool compact: false
    readonly property color fill: checked ? tint : Theme.surface

    signal clicked

    implicitWidth: face.implicitWidth + (compact ? Theme.space4 + Theme.space5 : Theme.space6 + Theme.space7)
    // Taller where the theme asks for larger targets.
    implicitHeight: (compact ? 28 : 34) + Theme.controlHeight - 40
    opacity: enabled ? 1 : Theme.disabledChipOpacity
    checked: selected
    Accessible.name: text
    onActivated: clicked()

    Rectangle {
        anchors.fill: parent
        radius: height / 2
        color: chip.fill
        border.width: chip.checked ? 0 : Theme.hairlineWidth
        border.color: Theme.outline
    }
    Rectangle {
        anchors.fill: parent
        radius: height / 2
        color: Theme.ink
        opacity: chip.pressed ? 0.08 : chip.hovered ? 0.04 : 0
    }
    Row {
        id: face
        x: chip.compact ? Theme.space4 : Theme.space6
        anchors.verticalCenter: parent.verticalCenter
        spacing: Theme.space3
        Icon {
            anchors.verticalCenter: parent.verticalCenter
            visible: chip.checked
            width: chip.compact ? 14 : Theme.iconS
            height: width
            name: "check"
            color: Theme.ink
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: chip.text
            font: chip.compact ? Theme.captionSemiBold : Theme.label
            color: chip.checked ? Theme.ink : Theme.muted
            // Read as the chip's name.
            Accessible.ignored: true
        }
    }
}
