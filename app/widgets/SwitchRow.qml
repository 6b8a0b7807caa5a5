import QtQuick
import Kestrova

// A switch with a title and, under it, an optional subtitle; the whole row is the switch. It
// works as every toggle does: a tap, Space, Enter or a screen reader asks the owner once, by
// `toggled(on)` with the state wanted, and the owner's model sets `checked`. Screen readers
// read it as a check box, as they read Qt's own switches.
Toggle {
    id: row

    property string title
    property string subtitle

    signal toggled(bool on)

    implicitWidth: Theme.rowWidth
    implicitHeight: Math.max(texts.implicitHeight, track.height) + Theme.space10
    ringRadius: Theme.radiusL
    // On its edge: a switch row fills its column, which may clip what lies outside it.
    ringInset: Theme.focusRingGap + Theme.focusRingWidth
    Accessible.role: Accessible.CheckBox
    Accessible.name: title
    Accessible.description: subtitle
    onActivated: toggled(!checked)

    Rectangle {
        anchors.fill: parent
        radius: row.ringRadius
        color: Theme.ink
        opacity: row.pressed ? 0.06 : row.hovered ? Theme.hoverOpacity : 0
    }
    Column {
        id: texts
        x: Theme.space6
        width: row.width - x - track.width - Theme.space8 - Theme.space6
        anchors.verticalCenter: parent.verticalCenter
        spacing: Theme.space1
        PlainText {
            width: parent.width
            text: row.title
            style: Theme.bodyMedium
            color: row.enabled ? Theme.ink : Theme.muted
            wrapMode: Text.Wrap
            // Read as the switch's name.
            Accessible.ignored: true
        }
        PlainText {
            width: parent.width
            visible: row.subtitle !== ""
            text: row.subtitle
            style: Theme.subtitle
            color: Theme.muted
            wrapMode: Text.Wrap
            Accessible.ignored: true
        }
    }
    Rectangle {
        id: track
        x: row.width - width - Theme.space6
        anchors.verticalCenter: parent.verticalCenter
        implicitWidth: 44
        width: implicitWidth
        height: 26
        radius: height / 2
        color: row.checked ? Theme.accent : Theme.outline
        opacity: row.enabled ? 1 : Theme.disabledChipOpacity
        Behavior on color {
            ColorAnimation { duration: 120 }
        }
        Rectangle {
            x: row.checked ? parent.width - width - 3 : 3
            anchors.verticalCenter: parent.verticalCenter
            width: Theme.iconM
            height: Theme.iconM
            radius: Theme.radiusM
            color: Theme.surface
            Behavior on x {
                NumberAnimation { duration: 120 }
            }
        }
    }
}
