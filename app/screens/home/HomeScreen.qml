import QtQuick
import QtQuick.Controls.Basic
import Kestrova

// The first screen: Projects, Tests and About. From 840 pixels of window width they are on
// a side rail with the logo, below that on a bottom bar. A page is made afresh on each switch.
Item {
    id: home

    required property AppScope scope
    property bool shown: true
    readonly property bool rail: controller.railShown(home.Window.width)

    HomeController {
        id: controller
    }

    Rectangle {
        id: railArea
        visible: home.rail
        width: home.rail ? 96 : 0
        height: parent.height
        color: Theme.bar

        Column {
            width: parent.width
            topPadding: 16
            spacing: 12
            Logo {
                anchors.horizontalCenter: parent.horizontalCenter
            }
            Item {
                width: 1
                height: 4
            }
            Repeater {
                model: controller.destinations
                DestinationButton {
                    required property var modelData
                    required property int index
                    width: railArea.width
                    destination: modelData
                    selected: controller.currentIndex === index
                    onClicked: controller.currentIndex = index
                }
            }
        }
    }
    Rectangle {
        id: divider
        visible: home.rail
        anchors.left: railArea.right
        width: home.rail ? 1 : 0
        height: parent.height
        color: Theme.hairline
    }

    Loader {
        id: page
        anchors.left: divider.right
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: home.rail ? parent.bottom : bottomBar.top
        sourceComponent: [projectsPage, testsPage, aboutPage][controller.currentIndex]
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
            height: 1
            color: Theme.hairline
        }
        Row {
            anchors.fill: parent
            Repeater {
                model: controller.destinations
                DestinationButton {
                    required property var modelData
                    required property int index
                    width: bottomBar.width / 3
                    height: bottomBar.height
                    destination: modelData
                    selected: controller.currentIndex === index
                    onClicked: controller.currentIndex = index
                }
            }
        }
    }

    Component {
        id: projectsPage
        ProjectsPage {
            scope: home.scope
            shown: home.shown
        }
    }
    Component {
        id: testsPage
        TestsPage {
            scope: home.scope
            shown: home.shown
        }
    }
    Component {
        id: aboutPage
        AboutPage {
            scope: home.scope
        }
    }
}
