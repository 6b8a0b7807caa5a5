import QtQuick
import Kestrova

// A pill of segments of equal width, at most one of them selected, tinted with `tint`; no
// tick is shown. `segments` holds maps of text, value and, optionally, key: the letter that
// chooses the segment from the keyboard. A tap on a segment chooses its value; a tap on the
// selected one clears it when `allowNone` is set. The owner sets `value` from `chosen(value)`
// ("" when cleared).
//
// Keyboard: the control takes the focus as one; Left and Right move between the segments,
// Space and Enter choose the one under the focus (or clear it), a segment's key chooses it.
// Screen readers see a group named `name` of radio buttons named by the segments' texts.
// When not `editable` it does not react.
FocusScope {
    id: control

    property var segments: []
    property string value
    property bool allowNone: true
    property bool editable: true
    property bool compact: false
    property color tint: Theme.accentTint
    property string name
    // The segment the keyboard is on.
    property int current: Math.max(0, indexOf(value))
    readonly property bool keyboardFocus: KeyboardFocus.active
    // The widest segment's own width: every segment is as wide, or wider to fill the control.
    readonly property real segmentWidth: {
        let widest = 0
        for (let i = 0; i < repeater.count; ++i) {
            const segment = repeater.itemAt(i)
            if (segment)
                widest = Math.max(widest, segment.implicitWidth)
        }
        return widest
    }

    signal chosen(string value)

    function indexOf(wanted: string): int {
        for (let i = 0; i < segments.length; ++i)
            if (segments[i].value === wanted)
                return i
        return -1
    }
    // A segment worked: by a tap, Space or Enter, or a screen reader.
    function press(index: int) {
        if (!editable || index < 0 || index >= segments.length)
            return
        current = index
        const pressed = segments[index].value
        if (pressed !== value)
            chosen(pressed)
        else if (allowNone)
            chosen("")
    }
    // A segment's key: chooses it, and never clears it.
    function choose(index: int) {
        current = index
        if (segments[index].value !== value)
            chosen(segments[index].value)
    }

    implicitWidth: segmentWidth * segments.length
    implicitHeight: compact ? Theme.controlHeight - 10 : Theme.controlHeight
    activeFocusOnTab: editable
    Accessible.role: Accessible.Grouping
    Accessible.name: name

    Keys.onPressed: event => {
        if (!control.editable)
            return
        if (event.key === Qt.Key_Left || event.key === Qt.Key_Right) {
            const step = event.key === Qt.Key_Left ? -1 : 1
            control.current = Math.min(Math.max(control.current + step, 0), control.segments.length - 1)
            event.accepted = true
        } else if (event.key === Qt.Key_Space || event.key === Qt.Key_Return || event.key === Qt.Key_Enter) {
            const segment = repeater.itemAt(control.current)
            if (segment && !event.isAutoRepeat)
                segment.activate()
            event.accepted = true
        } else if (!(event.modifiers & (Qt.ControlModifier | Qt.AltModifier | Qt.MetaModifier))) {
            const letter = event.text.toUpperCase()
            const index = control.segments.findIndex(segment => letter !== "" && segment.key === letter)
            if (index >= 0) {
                control.choose(index)
                event.accepted = true
            }
        }
    }

    Rectangle {
        anchors.fill: parent
        radius: height / 2
        color: Theme.surface
        border.width: Theme.hairlineWidth
        border.color: Theme.outline
    }
    Row {
        anchors.fill: parent
        Repeater {
            id: repeater
            model: control.segments
            // Each segment reads the control: Qt 6.4 makes delegates in this file's context
            // but has no way yet to declare that to qmllint.
            // qmllint disable unqualified
            delegate: Toggle {
                id: segment
                required property var modelData
                required property int index
                readonly property string text: modelData.text
                readonly property bool first: index === 0
                readonly property bool last: index === control.segments.length - 1
                readonly property real padding: control.compact ? Theme.space3 : Theme.space6

                width: Math.max(control.segmentWidth, control.width / control.segments.length)
                height: control.height
                implicitWidth: label.implicitWidth
                // Each segment reads as a radio button and works as every toggle does; the
                // control has the keyboard, and its Space and Enter work the segment it is on.
                takesFocus: false
                checked: modelData.value === control.value && control.value !== ""
                ringShown: control.keyboardFocus && control.current === index
                ringInset: Theme.focusRingGap + Theme.focusRingWidth + 3
                Accessible.role: Accessible.RadioButton
                Accessible.name: text
                onActivated: control.press(index)

                // The fill follows the pill's rounded ends on the first and last segments.
                Rectangle {
                    anchors.fill: parent
                    anchors.margins: Theme.hairlineWidth
                    radius: segment.first || segment.last ? height / 2 : 0
                    // Laid over white, so that the square patch below does not darken it.
                    color: segment.checked ? Qt.tint(Theme.surface, control.tint) : "transparent"
                    Rectangle {
                        visible: segment.checked && !(segment.first && segment.last)
                        width: parent.radius
                        height: parent.height
                        anchors.right: segment.first ? parent.right : undefined
                        anchors.left: segment.last ? parent.left : undefined
                        color: parent.color
                    }
                }
                Rectangle {
                    anchors.fill: parent
                    anchors.margins: Theme.hairlineWidth
                    radius: segment.first || segment.last ? height / 2 : 0
                    color: Theme.ink
                    opacity: control.editable && segment.pressed ? 0.08
                           : control.editable && segment.hovered ? 0.04 : 0
                }
                Rectangle {
                    visible: !segment.first
                    width: Theme.hairlineWidth
                    height: parent.height
                    color: Theme.line
                }
                Text {
                    id: label
                    anchors.fill: parent
                    leftPadding: segment.padding
                    rightPadding: segment.padding
                    text: segment.text
                    font: control.compact ? Theme.captionSemiBold : Theme.label
                    color: control.editable || segment.checked ? Theme.ink : Theme.muted
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    elide: Text.ElideRight
                    Accessible.ignored: true
                }
            }
            // qmllint enable unqualified
        }
    }
}
