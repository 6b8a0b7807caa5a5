import QtQuick
import QtQuick.Controls.Basic
import Qt.labs.qmlmodels
import Kestrova

// Which tests the job will carry out: a card with a row per test and its three-state tick, and
// under an open test the chips of the structures, an area at a time. The list makes only the
// rows in view.
ScreenPage {
    id: page

    required property PlanScreenController controller

    pageTitle: controller.title
    leading: IconButton {
        iconName: "arrow_back"
        tip: "Back"
        onClicked: page.controller.back()
    }
    floatingButton: FloatingButton {
        iconName: "construction"
        text: "Build a new test"
        onClicked: page.controller.buildNewTest()
    }

    ListView {
        id: list

        readonly property real columnWidth: Math.min(width - 32, 760)
        readonly property real columnX: (width - columnWidth) / 2

        anchors.fill: parent
        clip: true
        model: page.controller.tests
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}

        // The header, the rows and the footer read this page's ids: Qt 6.4 makes them in the
        // page's context but has no way yet to declare that to qmllint.
        // qmllint disable unqualified
        header: Item {
            x: list.columnX
            width: list.columnWidth
            height: intro.y + intro.implicitHeight + 16
            PlainText {
                id: intro
                y: page.barHeight + 20
                width: parent.width
                text: "Tick the tests you plan to carry out. A tick applies to every structure on site; open a test to choose structures one by one. New structures start with the ticked tests."
                color: Theme.muted
                wrapMode: Text.Wrap
            }
        }

        delegate: DelegateChooser {
            role: "kind"
            DelegateChoice {
                roleValue: "test"
                PlanTestRow {
                    x: list.columnX
                    width: list.columnWidth
                    controller: page.controller
                }
            }
            DelegateChoice {
                roleValue: "chips"
                PlanChipsRow {
                    x: list.columnX
                    width: list.columnWidth
                    controller: page.controller
                }
            }
        }

        footer: Column {
            x: list.columnX
            width: list.columnWidth
            spacing: 6
            bottomPadding: 96
            PlainText {
                width: parent.width
                text: "Tests already started on a structure stay planned there."
                color: Theme.muted
                style: Theme.caption
                wrapMode: Text.Wrap
            }
            PlainText {
                width: parent.width
                text: "Built-in tests follow your field sheets. Change them under Tests on the home screen."
                color: Theme.accent
                opacity: 0.8
                style: Theme.caption
                wrapMode: Text.Wrap
            }
        }
        // qmllint enable unqualified
    }
}
