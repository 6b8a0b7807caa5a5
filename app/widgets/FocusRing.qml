import QtQuick
import Kestrova

// The keyboard's place: a ring in the theme's focus colour a small gap outside its parent,
// shown while `shown`, that is while the control has the focus the keyboard brought (a
// control's `visualFocus`, a plain item's `KeyboardFocus.active`); never for a click.
// `cornerRadius` is the parent's own, which the ring follows round. Where a clip or a
// neighbour leaves no room outside, `inset` draws it that far inside the parent's edge.
Rectangle {
    property bool shown: false
    property real cornerRadius: 0
    property real inset: 0
    readonly property real outset: Theme.focusRingGap + Theme.focusRingWidth - inset

    anchors.fill: parent
    anchors.margins: -outset
    z: 1
    visible: shown
    radius: cornerRadius > 0 ? cornerRadius + outset : 0
    color: "transparent"
    border.width: Theme.focusRingWidth
    border.color: Theme.focusRing
    antialiasing: true
}
