import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Kestrova

// One block of the builder's form: a drag handle, the block's label and description, and a
// close button. A tap (or Enter, Space) edits it. Ctrl+Up and Ctrl+Down move it one place;
// screen readers find the same moves as the row's "Move up" and "Move down" buttons, which are
// drawn only while the row has the keyboard's focus.
AbstractButton {
    id: row

    required property int index
    required property string title
    required property string subtitle
    required property bool header
    // Whether it can move up or down one place.
    property bool first: index === 0
    property bool last: false
    // How far the row is dragged from its place, and whether its handle is held.
    property real dragOffset: 0
    property bool dragging: false

    signal removeClicked
    signal moveUp
    signal moveDown
    signal dragStarted
    signal dragMoved(real offset)
    signal dragEnded

    text: title
    hoverEnabled: true
    focusPolicy: Qt.StrongFocus
    z: dragging ? 2 : 0
    leftPadding: header ? Theme.space2 : Theme.space10
    rightPadding: Theme.space2
    Accessible.role: Accessible.Button
    Accessible.name: title
    Accessible.description: subtitle
    Accessible.onPressAction: clicked()
    transform: Translate {
        y: row.dragOffset
    }
    Keys.onPressed: event => {
        if (!(event.modifiers & Qt.ControlModifier))
            return
        if (event.key === Qt.Key_Up && !row.first) {
            event.accepted = true
            row.moveUp()
        } else if (event.key === Qt.Key_Down && !row.last) {
            event.accepted = true
            row.moveDown()
        }
    }
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()

    background: Rectangle {
        radius: Theme.radiusL
        color: row.dragging ? Theme.surface : Qt.rgba(Theme.ink.r, Theme.ink.g, Theme.ink.b,
                                                        row.pressed ? Theme.pressOpacity : row.hovered ? Theme.hoverOpacity : 0)
        border.width: row.dragging ? Theme.hairlineWidth : 0
        border.color: Theme.line
    }
    FocusRing {
        shown: row.visualFocus
        cornerRadius: Theme.radiusL
        inset: Theme.focusRingGap + Theme.focusRingWidth
    }
    contentItem: RowLayout {
        spacing: Theme.space4
        Icon {
            implicitWidth: Theme.iconXl
            implicitHeight: Theme.iconXl
            name: "drag_indicator"
            color: Theme.muted
            MouseArea {
                property real startY: 0

                anchors.fill: parent
                anchors.margins: -Theme.space4
                cursorShape: pressed ? Qt.ClosedHandCursor : Qt.OpenHandCursor
                preventStealing: true
                onPressed: mouse => {
                    startY = mapToItem(null, mouse.x, mouse.y).y
                    row.dragging = true
                    row.dragStarted()
                }
                onPositionChanged: mouse => row.dragMoved(mapToItem(null, mouse.x, mouse.y).y - startY)
                onReleased: {
                    row.dragging = false
                    row.dragEnded()
                }
                onCanceled: {
                    row.dragging = false
                    row.dragEnded()
                }
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: Theme.space1
            Text {
                Layout.fillWidth: true
                text: row.title
                color: row.header ? Theme.accent : Theme.ink
                font: row.header ? Theme.bodyStrong : Theme.link
                elide: Text.ElideRight
                Accessible.ignored: true
            }
            Text {
                Layout.fillWidth: true
                text: row.subtitle
                color: Theme.muted
                font: Theme.subtitle
                elide: Text.ElideRight
                Accessible.ignored: true
            }
        }
        Column {
            MoveControl {
                name: "Move up"
                iconName: "keyboard_arrow_up"
                description: row.title
                visible: !row.first
                shown: row.visualFocus
                onActivated: row.moveUp()
            }
            MoveControl {
                name: "Move down"
                iconName: "keyboard_arrow_down"
                description: row.title
                visible: !row.last
                shown: row.visualFocus
                onActivated: row.moveDown()
            }
        }
        IconButton {
            iconName: "close"
            tip: "Remove"
            Accessible.description: row.title
            onClicked: row.removeClicked()
        }
    }
}
