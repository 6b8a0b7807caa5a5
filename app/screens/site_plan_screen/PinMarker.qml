import QtQuick
import QtQuick.Controls.Basic
import Kestrova

// A structure's pin on the plan: a round marker in its status colour with its number, a flag
// mark when it has flags, and its name beside it. The marker's centre stands on the pin's
// place; `picture` is the item the place is a fraction of. Pressing it opens the structure;
// when `movable`, the arrow keys (Shift for a long step) and dragging move it, and Delete
// takes it off the plan.
Button {
    id: pin

    required property string key
    required property int number
    required property string name
    required property color color
    required property color numberColor
    required property bool flagged
    required property real fx
    required property real fy
    required property string spokenName
    required property Item picture
    required property SitePlanController controller
    property bool movable: false

    // The drag under way, in the picture's pixels.
    property point dragged: Qt.point(0, 0)

    readonly property real step: 0.005
    readonly property real longStep: 0.05

    width: Theme.badgeSize
    height: Theme.badgeSize
    x: pin.fx * pin.picture.width - pin.width / 2 + pin.dragged.x
    y: pin.fy * pin.picture.height - pin.height / 2 + pin.dragged.y
    z: activeFocus || drag.active ? 2 : 1
    padding: 0
    hoverEnabled: true
    text: pin.spokenName
    Accessible.role: Accessible.Button
    Accessible.name: pin.spokenName
    Accessible.onPressAction: pin.clicked()
    Keys.onReturnPressed: pin.clicked()
    Keys.onEnterPressed: pin.clicked()
    onClicked: pin.controller.openStructure(pin.key)

    Keys.onPressed: event => {
        if (!pin.movable)
            return
        const size = (event.modifiers & Qt.ShiftModifier) ? pin.longStep : pin.step
        if (event.key === Qt.Key_Left)
            pin.controller.nudgePin(pin.key, -size, 0)
        else if (event.key === Qt.Key_Right)
            pin.controller.nudgePin(pin.key, size, 0)
        else if (event.key === Qt.Key_Up)
            pin.controller.nudgePin(pin.key, 0, -size)
        else if (event.key === Qt.Key_Down)
            pin.controller.nudgePin(pin.key, 0, size)
        else if (event.key === Qt.Key_Delete || event.key === Qt.Key_Backspace)
            pin.controller.removePin(pin.key)
        else
            return
        event.accepted = true
    }
    Keys.onReleased: event => {
        if (pin.movable && !event.isAutoRepeat && event.key >= Qt.Key_Left
                && event.key <= Qt.Key_Down)
            pin.controller.storeMoves()
    }

    DragHandler {
        id: drag
        enabled: pin.movable
        target: null
        grabPermissions: PointerHandler.CanTakeOverFromAnything
        onTranslationChanged: pin.dragged = Qt.point(translation.x, translation.y)
        onActiveChanged: {
            if (active)
                return
            const centre = Qt.point(pin.x + pin.width / 2, pin.y + pin.height / 2)
            pin.dragged = Qt.point(0, 0)
            pin.controller.place(pin.key, centre.x / pin.picture.width,
                                 centre.y / pin.picture.height)
        }
    }

    FocusRing {
        shown: pin.visualFocus
        cornerRadius: width / 2
    }
    background: Rectangle {
        radius: width / 2
        color: pin.color
        border.width: 2
        border.color: Theme.ink
        Rectangle {
            anchors.fill: parent
            radius: parent.radius
            color: Theme.ink
            opacity: pin.pressed ? 0.2 : pin.hovered ? 0.1 : 0
        }
    }
    contentItem: Text {
        text: pin.number
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        font: Theme.captionBold
        color: pin.numberColor
        Accessible.ignored: true
    }

    Rectangle {
        visible: pin.flagged
        x: pin.width - width / 2 - 2
        y: -height / 2 + 2
        width: 18
        height: 18
        radius: 9
        color: Theme.flag
        border.width: 1.5
        border.color: "white"
        Icon {
            anchors.centerIn: parent
            width: 12
            height: 12
            name: "flag"
            color: "white"
        }
    }
    Rectangle {
        x: pin.width + Theme.space2
        anchors.verticalCenter: parent.verticalCenter
        width: label.implicitWidth + 2 * Theme.space3
        height: label.implicitHeight + Theme.space2
        radius: Theme.radiusS
        color: Theme.surface
        opacity: 0.92
        border.width: Theme.hairlineWidth
        border.color: Theme.outline
        Text {
            id: label
            anchors.centerIn: parent
            text: pin.name
            font: Theme.captionSemiBold
            color: Theme.ink
            Accessible.ignored: true
        }
    }
}
