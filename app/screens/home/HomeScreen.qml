import QtQuick
import Kestrova

// The first screen: Projects, Tests and About. From 840 pixels of window width they are on
// a side rail with the logo, below that on a bottom bar. A page is made afresh on each switch.
Item {
    id: home

    required property HomeController controller
    readonly property bool rail: controller.railShown(home.Window.width)
    readonly property var pages: [Qt.resolvedUrl("ProjectsPage.qml"), Qt.resolvedUrl("TestsPage.qml"),
                                  Qt.resolvedUrl("AboutPage.qml")]
    readonly property var pageControllers: [controller.projects, controller.tests, controller.about]

    function choose(button: Item, index: int) {
        (button as DestinationButton).clicked.connect(() => home.controller.currentIndex = index)
    }
    function showPage() {
        page.setSource(home.pages[controller.currentIndex], { controller: home.pageControllers[controller.currentIndex] })
    }

    Connections {
        target: home.controller
        function onCurrentIndexChanged() {
            home.showPage()
        }
    }

    Rectangle {
        id: railArea
        visible: home.rail
        width: home.rail ? 96 : 0
        height: parent.height
        color: Theme.bar

        Column {
            width: parent.width
            spacing: Theme.space4
            // The logo with 16 above and below it.
            Item {
                width: parent.width
                height: Theme.space8 + Theme.controlHeight + Theme.space8 - parent.spacing
                Logo {
                    anchors.horizontalCenter: parent.horizontalCenter
                    y: Theme.space8
                }
            }
            Repeater {
                model: home.controller.destinations
                onItemAdded: (index, item) => home.choose(item, index)
                DestinationButton {
                    required property var modelData
                    width: parent ? parent.width : 0
                    destination: modelData
                }
            }
        }
    }
    Rectangle {
        id: divider
        visible: home.rail
        anchors.left: railArea.right
        width: home.rail ? Theme.hairlineWidth : 0
        height: parent.height
        color: Theme.hairline
    }

    Loader {
        id: page
        anchors.left: divider.right
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: home.rail ? parent.bottom : bottomBar.top
        Component.onCompleted: home.showPage()
    }

    Rectangle {
        id: bottomBar
        visible: !home.rail
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: home.rail ? 0 : 80
        color: Theme.bar

        Rectangle {
            width: parent.width
            height: Theme.hairlineWidth
            color: Theme.hairline
        }
        Row {
            id: bottomRow
            anchors.fill: parent
            Repeater {
                model: home.controller.destinations
                onItemAdded: (index, item) => home.choose(item, index)
                DestinationButton {
                    required property var modelData
                    width: parent ? parent.width / 3 : 0
                    height: parent ? parent.height : 0
                    destination: modelData
                }
            }
        }
    }
}
