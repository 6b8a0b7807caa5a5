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

    implicitWidth: label.visible ? 320 : 40
    implicitHeight: Math.max(40, label.visible ? label.implicitHeight + 16 : 0)
    ringRadius: 10
    // On its edge: a box often fills a dialog's column, which clips what lies outside it.
    ringInset: Theme.focusRingGap + Theme.focusRingWidth
    opacity: enabled ? 1 : 0.45
    Accessible.role: Accessible.CheckBox
    Accessible.name: text

    Rectangle {
        anchors.fill: parent
        radius: box.ringRadius
        color: Theme.ink
        opacity: box.pressed ? 0.07 : box.hovered ? 0.03 : 0
    }
    Rectangle {
        id: square
        x: 10
        y: label.visible ? Math.min((box.height - height) / 2, 10) : (box.height - height) / 2
        width: 20
        height: 20
        radius: 5
        color: box.filled ? Theme.accent : Theme.surface
        border.width: box.filled ? 0 : 2
        border.color: Theme.muted
        Icon {
            anchors.centerIn: parent
            width: 18
            height: 18
            visible: box.checked && !box.partial
            name: "check"
            color: "white"
        }
        Rectangle {
            anchors.centerIn: parent
            width: 10
            height: 2
            radius: 1
            visible: box.partial
            color: "white"
        }
    }
    Text {
        id: label
        x: square.x + square.width + 12
        width: Math.max(0, box.width - x - 8)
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
