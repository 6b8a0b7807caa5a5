import QtQuick
import Kestrova

// The box of every field (text, date, type): rounded, white while it can be edited and faintly
// grey when not, outlined in the accent while `focused` and in red while `error`, with the
// focus ring while `ringShown`. `stateOpacity` lays the ink over it for a hover or a press.
Rectangle {
    id: frame

    property bool editable: true
    property bool focused: false
    property bool error: false
    property bool ringShown: false
    property real stateOpacity: 0

    radius: Theme.radiusField
    color: editable ? Theme.surface : Theme.fieldDisabled
    border.width: focused || error ? Theme.emphasisWidth : Theme.hairlineWidth
    border.color: error ? Theme.flag : focused ? Theme.accent : Theme.outline

    Rectangle {
        anchors.fill: parent
        visible: frame.stateOpacity > 0
        radius: parent.radius
        color: Theme.ink
        opacity: frame.stateOpacity
    }
    FocusRing {
        shown: frame.ringShown
        cornerRadius: frame.radius
    }
}
