import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Kestrova

// The jobs: the hero, the two ways to start one, and a card for every project, newest first.
ScreenPage {
    id: page

    required property ProjectsController controller

    titleContent: BrandMark {}
    actions: [
        IconButton {
            iconName: "sparkle"
            tip: "Load example"
            onClicked: page.controller.loadExample()
        }
    ]

    // The page's column, at most 900 wide; only the cards in view are made.
    ListView {
        id: list

        readonly property real columnWidth: Theme.contentWidth(width, Theme.wideWidth)
        readonly property real columnX: (width - columnWidth) / 2

        // Whether the user has scrolled: until then the header stays in view as it grows.
        property bool scrolled: false

        anchors.fill: parent
        clip: true
        model: page.controller.projects
        spacing: Theme.space6
        boundsBehavior: Flickable.StopAtBounds
        onMovementStarted: scrolled = true
        ScrollBar.vertical: ScrollBar {}

        // The header, the cards and the footer read this page's ids: Qt 6.4 makes them in the
        // page's context but has no way yet to declare that to qmllint.
        // qmllint disable unqualified
        header: Column {
            x: list.columnX
            width: list.columnWidth
            topPadding: page.barHeight + Theme.space10
            bottomPadding: Theme.space6
            spacing: Theme.space8
            onHeightChanged: if (!list.scrolled) Qt.callLater(list.positionViewAtBeginning)

            HeroPanel {
                width: parent.width
                compact: page.controller.compactHero(page.Window.width)
            }
            GridLayout {
                width: parent.width
                columns: page.controller.actionsSideBySide(width) ? 2 : 1
                columnSpacing: Theme.space8
                rowSpacing: Theme.space8
                BigAction {
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    Layout.preferredWidth: 100
                    primary: true
                    iconName: "add_circle"
                    title: "Start a new project"
                    subtitle: "Add areas and structures, pick your tests, and go."
                    onClicked: page.controller.newProject()
                }
                BigAction {
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    Layout.preferredWidth: 100
                    iconName: "folder_zip"
                    title: "Open from zip"
                    subtitle: "A project exported from this app, on this or another device."
                    onClicked: page.controller.openZip()
                }
            }
            Text {
                topPadding: Theme.space6
                text: "Recent projects"
                color: Theme.ink
                font: Theme.title
                Accessible.role: Accessible.Heading
                Accessible.name: text
            }
            PlainText {
                width: parent.width
                visible: page.controller.projects.count === 0
                text: "None yet. Start one, or tap Load example to look around."
                color: Theme.muted
                wrapMode: Text.Wrap
            }
        }

        delegate: ProjectCard {
            required property string key
            x: list.columnX
            width: list.columnWidth
            onTapped: page.controller.openProject(key)
        }

        footer: Item {
            width: list.width
            height: link.height + Theme.space12 + Theme.floatingButtonRoom
            WebsiteLink {
                id: link
                anchors.horizontalCenter: parent.horizontalCenter
                y: Theme.space12
                website: page.controller.website
            }
        }
        // qmllint enable unqualified
    }
}
