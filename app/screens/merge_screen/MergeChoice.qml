import QtQuick
import QtQuick.Layouts
import Kestrova

// The two options of one difference, side by side where there is room, else one above the
// other: each a card with a round mark, its text and, under it, that side's version. `chosen`
// is the owner's (0, 1, or -1 while none is); a tap, Space or Enter on an option, or an arrow
// key, asks the owner by `picked(option)`.
//
// Keyboard: the pair takes the focus as one; Left or Up takes the first option, Right or Down
// the second, Space and Enter the one under the keyboard. Screen readers see a group named
// `name` of two radio buttons named by their texts and described by `name` and the version.
FocusScope {
    id: choice

    property string name
    property string firstText
    property string firstDetail
    property string secondText
    property string secondDetail
    property int chosen: -1
    // The option the keyboard is on.
    property int current: Math.max(0, chosen)
    readonly property bool keyboardFocus: KeyboardFocus.active
    readonly property bool wide: width >= 520

    signal picked(int option)

    implicitWidth: Theme.rowWidth
    implicitHeight: grid.implicitHeight
    activeFocusOnTab: true
    Accessible.role: Accessible.Grouping
    Accessible.name: name

    Keys.onPressed: event => {
        if (event.key === Qt.Key_Left || event.key === Qt.Key_Up) {
            choice.current = 0
            choice.picked(0)
            event.accepted = true
        } else if (event.key === Qt.Key_Right || event.key === Qt.Key_Down) {
            choice.current = 1
            choice.picked(1)
            event.accepted = true
        } else if (event.key === Qt.Key_Space || event.key === Qt.Key_Return || event.key === Qt.Key_Enter) {
            if (!event.isAutoRepeat)
                choice.picked(choice.current)
            event.accepted = true
        }
    }

    component Option: Toggle {
        id: option

        required property int index
        required property string text
        required property string detail
        required property string groupName
        required property int chosen
        required property bool marked

        signal picked(int option)

        Layout.fillWidth: true
        Layout.preferredWidth: 1
        implicitHeight: column.implicitHeight + 2 * Theme.space5
        takesFocus: false
        checked: chosen === index
        ringShown: marked
        ringRadius: Theme.radiusL
        ringInset: Theme.focusRingGap + Theme.focusRingWidth
        Accessible.role: Accessible.RadioButton
        Accessible.name: text
        Accessible.description: detail === "" ? groupName : groupName + ": " + detail
        onActivated: picked(index)

        Rectangle {
            anchors.fill: parent
            radius: Theme.radiusL
            color: option.checked ? Theme.accentSoft : Theme.surface
            border.width: option.checked ? Theme.emphasisWidth : Theme.hairlineWidth
            border.color: option.checked ? Theme.accent : Theme.outline
        }
        Rectangle {
            anchors.fill: parent
            radius: Theme.radiusL
            color: Theme.ink
            opacity: option.pressed ? Theme.pressOpacity : option.hovered ? Theme.hoverOpacity : 0
        }
        Rectangle {
            id: mark
            x: Theme.space5
            y: Theme.space5 + 2
            width: Theme.iconM
            height: Theme.iconM
            radius: width / 2
            color: Theme.surface
            border.width: Theme.emphasisWidth
            border.color: option.checked ? Theme.accent : Theme.muted
            Rectangle {
                anchors.centerIn: parent
                width: parent.width / 2
                height: width
                radius: width / 2
                color: Theme.accent
                visible: option.checked
            }
        }
        Column {
            id: column
            x: mark.x + mark.width + Theme.space4
            y: Theme.space5
            width: option.width - x - Theme.space5
            spacing: Theme.space1
            Text {
                width: parent.width
                text: option.text
                color: Theme.ink
                font: Theme.label
                wrapMode: Text.Wrap
                Accessible.ignored: true
            }
            Text {
                width: parent.width
                visible: text !== ""
                text: option.detail
                color: Theme.muted
                font: Theme.caption
                wrapMode: Text.Wrap
                maximumLineCount: 4
                elide: Text.ElideRight
                Accessible.ignored: true
            }
        }
    }

    GridLayout {
        id: grid
        width: parent.width
        columns: choice.wide ? 2 : 1
        columnSpacing: Theme.space4
        rowSpacing: Theme.space4
        Option {
            index: 0
            text: choice.firstText
            detail: choice.firstDetail
            groupName: choice.name
            chosen: choice.chosen
            marked: choice.keyboardFocus && choice.current === 0
            onPicked: option => {
                choice.current = option
                choice.picked(option)
            }
        }
        Option {
            index: 1
            text: choice.secondText
            detail: choice.secondDetail
            groupName: choice.name
            chosen: choice.chosen
            marked: choice.keyboardFocus && choice.current === 1
            onPicked: option => {
                choice.current = option
                choice.picked(option)
            }
        }
    }
}
