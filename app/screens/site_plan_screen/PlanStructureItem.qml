import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Kestrova

// A row of the list beside the plan: an area's heading, or a structure with whether it is on
// the plan and, when the job can be changed, its "Place on plan" or "Remove from plan" and a
// handle to drag it onto the plan. A tap on the row chooses the structure for placing with a
// click on the plan.
Item {
    id: row

    required property string key
    required property bool heading
    required property string structureId
    required property string name
    required property string placeText
    required property bool placed
    required property bool selected
    required property SitePlanController controller
    property bool editable: false

    // The handle is being dragged to `point` (in the handle's coordinates), or let go there.
    signal dragMoved(Item handle, point point)
    signal dropped(Item handle, point point)
    signal placeWanted(string structureId)

    // The row's action, which takes the keyboard when the screen opens to place the row's
    // structure.
    readonly property Item actionItem: action
    // The handle is held: the list must not scroll under it.
    readonly property bool handleHeld: handleArea.pressed

    implicitHeight: heading ? headingText.implicitHeight + Theme.space8
                            : Math.max(texts.implicitHeight + Theme.space8, 52)

    PlainText {
        id: headingText
        visible: row.heading
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.leftMargin: Theme.space6
        anchors.bottomMargin: Theme.space2
        text: row.name
        style: Theme.captionBold
        color: Theme.muted
        elide: Text.ElideRight
        Accessible.role: Accessible.Heading
    }

    Rectangle {
        visible: !row.heading
        anchors.fill: parent
        anchors.margins: Theme.space1
        radius: Theme.radiusL
        color: row.selected ? Theme.accentSoft : "transparent"
        border.width: row.selected ? Theme.hairlineWidth : 0
        border.color: Theme.accent
    }
    TapHandler {
        enabled: !row.heading && row.editable
        onTapped: row.controller.select(row.structureId)
    }

    RowLayout {
        visible: !row.heading
        anchors.fill: parent
        anchors.leftMargin: Theme.space2
        anchors.rightMargin: Theme.space4
        spacing: Theme.space3

        Item {
            id: handle
            Layout.preferredWidth: 36
            Layout.fillHeight: true
            visible: row.editable
            Accessible.role: Accessible.Graphic
            Accessible.name: "Drag " + row.name + " onto the plan"
            Icon {
                anchors.centerIn: parent
                width: Theme.iconM
                height: Theme.iconM
                name: "drag_indicator"
                color: Theme.muted
            }
            MouseArea {
                id: handleArea
                anchors.fill: parent
                preventStealing: true
                cursorShape: pressed ? Qt.ClosedHandCursor : Qt.OpenHandCursor
                onPositionChanged: mouse => {
                    if (pressed)
                        row.dragMoved(handle, Qt.point(mouse.x, mouse.y))
                }
                onReleased: mouse => row.dropped(handle, Qt.point(mouse.x, mouse.y))
            }
        }
        Rectangle {
            Layout.preferredWidth: 10
            Layout.preferredHeight: 10
            Layout.leftMargin: row.editable ? 0 : Theme.space6
            radius: 5
            color: row.placed ? Theme.done : "transparent"
            border.width: row.placed ? 0 : 1.5
            border.color: Theme.muted
        }
        ColumnLayout {
            id: texts
            Layout.fillWidth: true
            spacing: 0
            PlainText {
                Layout.fillWidth: true
                text: row.name
                style: Theme.itemTitle
                elide: Text.ElideRight
            }
            PlainText {
                Layout.fillWidth: true
                text: row.placeText
                style: Theme.caption
                color: Theme.muted
                elide: Text.ElideRight
            }
        }
        PillButton {
            id: action
            visible: row.editable
            kind: "text"
            text: row.placed ? "Remove from plan" : "Place on plan"
            Accessible.description: row.name
            Keys.onReturnPressed: action.clicked()
            Keys.onEnterPressed: action.clicked()
            onClicked: row.placed ? row.controller.removePin(row.structureId)
                                  : row.placeWanted(row.structureId)
        }
    }
}
