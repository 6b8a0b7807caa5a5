import QtQuick
import Kestrova

// A check box: a rounded square, filled with the accent and ticked while `checked`, with a bar
// while `partial` (a tick that holds for only some), and an optional text beside it that wraps.
// It works as every toggle does: a tap, Space, Enter or a screen reader asks the owner once
// (`activated`), whose model sets `checked`.
Toggle {
    id: box

    property string text
    property font font: Theme.body
    readonly property bool filled: checked || partial

    implicitWidth: label.visible ? 320 : Theme.controlHeight
    implicitHeight: Math.max(Theme.controlHeight, label.visible ? label.implicitHeight + Theme.space8 : 0)
    ringRadius: Theme.radiusM
    // On its edge: a box often fills a dialog's column, which clips what lies outside it.
    ringInset: Theme.focusRingGap + Theme.focusRingWidth
    opacity: enabled ? 1 : Theme.disabledChipOpacity
    Accessible.role: Accessible.CheckBox
    Accessible.name: text

    Rectangle {
        anchors.fill: parent
        radius: box.ringRadius
        color: Theme.ink
        opacity: box.pressed ? Theme.pressOpacity : box.hovered ? Theme.hoverOpacity : 0
    }
    Rectangle {
        id: square
        x: Theme.space5
        y: label.visible ? Math.min((box.height - height) / 2, 10) : (box.height - height) / 2
        width: Theme.iconM
        height: Theme.iconM
        radius: 5
        color: box.filled ? Theme.accent : Theme.surface
        border.width: box.filled ? 0 : Theme.emphasisWidth
        border.color: Theme.muted
        Icon {
            anchors.centerIn: parent
            width: Theme.iconS
            height: Theme.iconS
            visible: box.checked && !box.partial
            name: "check"
            color: Theme.onAccent
        }
        Rectangle {
            anchors.centerIn: parent
            width: 10
            height: 2
            radius: height / 2
            visible: box.partial
            color: Theme.onAccent
        }
    }
    Text {
        id: label
        x: square.x + square.width + Theme.space6
        width: Math.max(0, box.width - x - Theme.space4)
        anchors.verticalCenter: parent.verticalCenter
        visible: box.text !== ""
        text: box.text
        font: box.font
        color: Theme.ink
        wrapMode: Text.Wrap
        // Read as the box's name.
        Accessible.ignored: true
    }
}
