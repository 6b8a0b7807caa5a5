import QtQuick
import Qt.labs.qmlmodels
import Kestrova

// Which tests the job will carry out: a card with a row per test and its three-state tick, and
// under an open test the chips of the structures, an area at a time. The list makes only the
// rows in view.
ListPage {
    id: page

    required property PlanScreenController controller

    pageTitle: controller.title
    model: page.controller.tests
    onBack: page.controller.back()
    floatingButton: FloatingButton {
        iconName: "construction"
        text: "Build a new test"
        onClicked: page.controller.buildNewTest()
    }

    // The header, the rows and the footer read this page's ids: Qt 6.4 makes them in the
    // page's context but has no way yet to declare that to qmllint.
    // qmllint disable unqualified
    header: Item {
        x: page.columnX
        width: page.columnWidth
        height: intro.y + intro.implicitHeight + Theme.space8
        PlainText {
            id: intro
            y: page.barHeight + Theme.space10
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
                x: page.columnX
                width: page.columnWidth
                controller: page.controller
            }
        }
        DelegateChoice {
            roleValue: "chips"
            PlanChipsRow {
                x: page.columnX
                width: page.columnWidth
                controller: page.controller
            }
        }
    }

    footer: Column {
        x: page.columnX
        width: page.columnWidth
        spacing: Theme.space3
        bottomPadding: Theme.floatingButtonRoom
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
