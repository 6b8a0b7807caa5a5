pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Kestrova

// One site plan full size with its pins, and the job's structures beside it (under it on a
// narrow window). The plan zooms with the wheel, a pinch, the bar's buttons and + - 0, and
// pans by dragging and, when it has the keyboard, with the arrow keys.
ScreenPage {
    id: page

    required property SitePlanController controller

    readonly property bool editable: page.controller.editable
    readonly property bool wide: page.width >= 760
    readonly property real maxZoom: 8
    property real zoom: 1
    // The structure being dragged from the list, and where the pointer is (page coordinates).
    property string draggedId
    property bool handleHeld: false
    property string draggedName
    property point dragPoint

    // The plan at zoom 1 fits the view whole.
    readonly property real fitWidth: Math.min(flick.width, flick.height * planImage.aspect)
    readonly property real fitHeight: fitWidth / planImage.aspect

    function zoomAround(factor, px, py) {
        const next = Math.max(1, Math.min(page.maxZoom, page.zoom * factor))
        if (next === page.zoom)
            return
        const fx = (flick.contentX + px - planImage.x) / planImage.width
        const fy = (flick.contentY + py - planImage.y) / planImage.height
        page.zoom = next
        flick.contentX = Math.max(0, Math.min(flick.contentWidth - flick.width,
                                              fx * planImage.width + planImage.x - px))
        flick.contentY = Math.max(0, Math.min(flick.contentHeight - flick.height,
                                              fy * planImage.height + planImage.y - py))
    }
    function zoomBy(factor) {
        page.zoomAround(factor, flick.width / 2, flick.height / 2)
    }
    function fit() {
        page.zoom = 1
        flick.contentX = 0
        flick.contentY = 0
    }
    function pan(dx, dy) {
        flick.contentX = Math.max(0, Math.min(flick.contentWidth - flick.width, flick.contentX + dx))
        flick.contentY = Math.max(0, Math.min(flick.contentHeight - flick.height,
                                              flick.contentY + dy))
    }
    // The structure's pin goes in the middle of what the view shows.
    function placeInView(structureId) {
        const middle = flick.mapToItem(planImage, flick.width / 2, flick.height / 2)
        page.controller.place(structureId, middle.x / planImage.width, middle.y / planImage.height)
    }
    // A row's handle let go over the plan places its structure there.
    function dropAt(structureId, handle, point) {
        page.draggedId = ""
        const inView = handle.mapToItem(flick, point.x, point.y)
        if (!page.editable || !flick.contains(inView))
            return
        const at = handle.mapToItem(planImage, point.x, point.y)
        page.controller.place(structureId, at.x / planImage.width, at.y / planImage.height)
    }

    pageTitle: page.controller.title
    leading: IconButton {
        iconName: "arrow_back"
        tip: "Back"
        onClicked: page.controller.back()
    }
    actions: [
        IconButton {
            iconName: "zoom_out"
            tip: "Zoom out"
            enabled: page.zoom > 1
            onClicked: page.zoomBy(1 / 1.5)
        },
        IconButton {
            iconName: "zoom_in"
            tip: "Zoom in"
            enabled: page.zoom < page.maxZoom
            onClicked: page.zoomBy(1.5)
        },
        IconButton {
            iconName: "fullscreen"
            tip: "Fit to screen"
            onClicked: page.fit()
        }
    ]

    Shortcut {
        sequences: ["+", "="]
        enabled: page.visible
        onActivated: page.zoomBy(1.5)
    }
    Shortcut {
        sequence: "-"
        enabled: page.visible
        onActivated: page.zoomBy(1 / 1.5)
    }
    Shortcut {
        sequence: "0"
        enabled: page.visible
        onActivated: page.fit()
    }

    Item {
        id: body
        anchors.fill: parent
        anchors.topMargin: page.barHeight

        LockedBanner {
            id: banner
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.margins: Theme.space6
            anchors.topMargin: Theme.space4
            y: Theme.space4
            text: page.controller.bannerText
        }

        Rectangle {
            id: viewer
            x: 0
            y: banner.visible ? banner.y + banner.height : 0
            width: page.wide ? body.width - side.width : body.width
            height: page.wide ? body.height - y : Math.round((body.height - y) * 0.55)
            color: Theme.sunken
            clip: true

            Flickable {
                id: flick
                anchors.fill: parent
                clip: true
                contentWidth: Math.max(width, planImage.width)
                contentHeight: Math.max(height, planImage.height)
                boundsBehavior: Flickable.StopAtBounds
                flickableDirection: Flickable.AutoFlickIfNeeded
                interactive: page.draggedId === ""
                activeFocusOnTab: true
                Accessible.role: Accessible.Graphic
                Accessible.name: "Plan: " + page.controller.title
                Accessible.description: "Arrow keys move the view; + and - zoom, 0 fits it"

                Keys.onPressed: event => {
                    const step = (event.modifiers & Qt.ShiftModifier) ? 200 : 40
                    if (event.key === Qt.Key_Left)
                        page.pan(-step, 0)
                    else if (event.key === Qt.Key_Right)
                        page.pan(step, 0)
                    else if (event.key === Qt.Key_Up)
                        page.pan(0, -step)
                    else if (event.key === Qt.Key_Down)
                        page.pan(0, step)
                    else if ((event.key === Qt.Key_Return || event.key === Qt.Key_Enter)
                             && page.editable && page.controller.selected !== "")
                        page.placeInView(page.controller.selected)
                    else
                        return
                    event.accepted = true
                }

                WheelHandler {
                    acceptedDevices: PointerDevice.Mouse | PointerDevice.TouchPad
                    onWheel: event => page.zoomAround(Math.pow(1.2, event.angleDelta.y / 120),
                                                      event.x - flick.contentX,
                                                      event.y - flick.contentY)
                }
                PinchHandler {
                    id: pinch
                    target: null
                    property real last: 1
                    onActiveChanged: pinch.last = 1
                    onActiveScaleChanged: {
                        page.zoomAround(pinch.activeScale / pinch.last,
                                        pinch.centroid.position.x - flick.contentX,
                                        pinch.centroid.position.y - flick.contentY)
                        pinch.last = pinch.activeScale
                    }
                }

                PlanImage {
                    id: planImage
                    x: (flick.contentWidth - width) / 2
                    y: (flick.contentHeight - height) / 2
                    width: page.fitWidth * page.zoom
                    height: page.fitHeight * page.zoom
                    photos: page.controller.photos
                    fileId: page.controller.fileId

                    TapHandler {
                        enabled: page.editable && page.controller.selected !== ""
                        onTapped: (point, button) => page.controller.placeSelected(
                                      point.position.x / planImage.width,
                                      point.position.y / planImage.height)
                    }

                    Repeater {
                        model: page.controller.pins
                        delegate: PinMarker {
                            id: marker
                            picture: planImage
                            controller: page.controller
                            movable: page.editable
                            function claimFocus() {
                                if (page.controller.focusPin !== marker.key)
                                    return
                                if (!page.firstFocusGiven)
                                    page.firstField = marker
                                marker.forceActiveFocus()
                            }
                            Component.onCompleted: marker.claimFocus()
                            Connections {
                                target: page.controller
                                function onFocusPinChanged() {
                                    marker.claimFocus()
                                }
                            }
                        }
                    }
                }
            }

            PlainText {
                anchors.centerIn: parent
                width: Math.min(parent.width - 2 * Theme.space10, 420)
                visible: planImage.status === "missing"
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                text: "The plan's picture is missing from the data folder."
                color: Theme.muted
            }

            Rectangle {
                visible: page.editable && page.controller.selected !== ""
                anchors.horizontalCenter: parent.horizontalCenter
                anchors.bottom: parent.bottom
                anchors.bottomMargin: Theme.space6
                width: Math.min(parent.width - 2 * Theme.space6, hint.implicitWidth + 2 * Theme.space8)
                height: hint.implicitHeight + 2 * Theme.space4
                radius: height / 2
                color: Theme.ink
                opacity: 0.88
                PlainText {
                    id: hint
                    anchors.centerIn: parent
                    width: Math.min(implicitWidth, parent.width - 2 * Theme.space8)
                    elide: Text.ElideRight
                    text: "Click the plan to place the chosen structure"
                    color: "white"
                    style: Theme.caption
                }
            }
        }

        Rectangle {
            id: side
            x: page.wide ? body.width - width : 0
            y: page.wide ? viewer.y : viewer.y + viewer.height
            width: page.wide ? Math.min(380, Math.round(body.width * 0.34)) : body.width
            height: body.height - y
            color: Theme.surface

            Rectangle {
                width: page.wide ? Theme.hairlineWidth : parent.width
                height: page.wide ? parent.height : Theme.hairlineWidth
                color: Theme.hairline
            }

            PlainText {
                id: sideTitle
                x: Theme.space8
                y: Theme.space6
                width: parent.width - 2 * x
                text: "Structures"
                style: Theme.sectionTitle
                Accessible.role: Accessible.Heading
            }
            PlainText {
                id: sideHint
                x: Theme.space8
                anchors.top: sideTitle.bottom
                anchors.topMargin: Theme.space2
                width: parent.width - 2 * x
                visible: page.editable
                text: "Drag a structure onto the plan, or use Place on plan."
                style: Theme.caption
                color: Theme.muted
                wrapMode: Text.Wrap
            }
            ListView {
                id: list
                anchors.top: sideHint.visible ? sideHint.bottom : sideTitle.bottom
                anchors.topMargin: Theme.space4
                anchors.bottom: parent.bottom
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.leftMargin: Theme.space4
                anchors.rightMargin: Theme.space4
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                interactive: !page.handleHeld
                model: page.controller.structures
                delegate: PlanStructureItem {
                    id: item
                    width: list.width
                    controller: page.controller
                    editable: page.editable
                    onPlaceWanted: structureId => page.placeInView(structureId)
                    onHandleHeldChanged: page.handleHeld = item.handleHeld
                    onDragMoved: (handle, point) => {
                        page.draggedId = item.structureId
                        page.draggedName = item.name
                        page.dragPoint = handle.mapToItem(page, point.x, point.y)
                    }
                    onDropped: (handle, point) => {
                        if (page.draggedId === item.structureId)
                            page.dropAt(item.structureId, handle, point)
                    }
                    Component.onCompleted: {
                        if (item.selected && page.controller.focusPin === "")
                            page.firstField = item.actionItem
                    }
                }
                Component.onCompleted: {
                    const row = page.controller.rowOf(page.controller.selected)
                    if (row >= 0)
                        list.positionViewAtIndex(row, ListView.Center)
                }
            }
        }
    }

    // What is being dragged from the list, under the pointer.
    Rectangle {
        visible: page.draggedId !== ""
        x: page.dragPoint.x - width / 2
        y: page.dragPoint.y - height / 2
        width: ghostText.implicitWidth + 2 * Theme.space6
        height: Theme.chipHeight
        radius: height / 2
        color: Theme.accent
        PlainText {
            id: ghostText
            anchors.centerIn: parent
            text: page.draggedName
            color: Theme.onAccent
            style: Theme.captionBold
            Accessible.ignored: true
        }
    }
}
