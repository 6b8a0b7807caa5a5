import QtQuick
import QtQuick.Layouts
import Kestrova

// The test forms: every template, built-in and the user's, and the way into the builder.
ScreenPage {
    id: page

    required property TestsController controller

    pageTitle: "Tests"
    floatingButton: FloatingButton {
        iconName: "construction"
        text: "Build a new test"
        onClicked: page.controller.buildNew()
    }

    ContentColumn {
        anchors.fill: parent
        maxWidth: Theme.readingWidth
        topInset: page.barHeight

        PlainText {
            Layout.fillWidth: true
            text: "Each test is a form built from blocks. The built-in tests follow your field sheets. Change any of them, or build your own for specialist tests."
            color: Theme.muted
            style: Theme.bodyMedium
            lineHeight: 1.3
            wrapMode: Text.Wrap
        }
        GlassCard {
            Layout.fillWidth: true
            padding: Theme.space3
            spacing: 0
            Repeater {
                model: page.controller.templates
                onItemAdded: (index, item) => {
                    const row = item as TemplateRowButton
                    row.clicked.connect(() => page.controller.openTemplate(row.key))
                }
                TemplateRowButton {
                    Layout.fillWidth: true
                }
            }
        }
    }
}
