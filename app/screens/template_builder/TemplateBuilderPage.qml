import QtQuick
import QtQuick.Layouts
import Kestrova

// The template builder: what the test is, its form as a list of blocks to reorder and change,
// and a preview of the form as it will be filled in.
ScreenPage {
    id: page

    required property TemplateBuilder controller

    pageTitle: page.controller.title
    // A new test starts with its name.
    firstField: page.controller.editing ? null : nameField
    leading: IconButton {
        iconName: "arrow_back"
        tip: "Back"
        onClicked: page.controller.back()
    }
    actions: [
        PillButton {
            visible: page.controller.editing
            kind: "text"
            text: "Save as copy"
            onClicked: page.controller.save(true)
        },
        PillButton {
            text: "Save"
            onClicked: page.controller.save(false)
        }
    ]
    floatingButton: FloatingButton {
        iconName: "add"
        text: "Add item"
        onClicked: page.controller.addBlock()
    }

    ContentColumn {
        anchors.fill: parent
        maxWidth: Theme.readingWidth
        topInset: page.barHeight

        Rectangle {
            Layout.fillWidth: true
            visible: page.controller.versionNote !== ""
            implicitHeight: note.implicitHeight + Theme.space12
            radius: Theme.radiusXl
            color: Theme.accentSoft
            PlainText {
                id: note
                anchors.fill: parent
                anchors.margins: Theme.space6
                anchors.leftMargin: Theme.space8
                text: page.controller.versionNote
                color: Theme.accent
                style: Theme.bodyMedium
                wrapMode: Text.Wrap
            }
        }

        StepSection {
            Layout.fillWidth: true
            step: 1
            title: "About this test"
            LiveField {
                id: nameField
                Layout.fillWidth: true
                label: "Test name *"
                initialText: page.controller.name
                onEdited: text => page.controller.name = text
            }
            LiveField {
                Layout.fillWidth: true
                label: "Description or method"
                hint: "e.g. Carbonation depth by phenolphthalein, per BS EN 14630"
                maxLines: 3
                initialText: page.controller.description
                onEdited: text => page.controller.description = text
            }
            SwitchRow {
                Layout.fillWidth: true
                title: "Can be done several times per structure"
                subtitle: "e.g. one entry per crack, bolt or test location"
                checked: page.controller.repeatable
                onToggled: on => page.controller.repeatable = on
            }
            LiveField {
                Layout.fillWidth: true
                visible: page.controller.repeatable
                label: "Each entry is called"
                hint: "e.g. Crack, Bolt, Core"
                initialText: page.controller.instanceLabel
                onEdited: text => page.controller.instanceLabel = text
            }
        }

        StepSection {
            Layout.fillWidth: true
            step: 2
            title: "Form"
            subtitle: "Drag to reorder. Tap to change."
            PlainText {
                Layout.fillWidth: true
                visible: page.controller.blocks.count === 0
                text: "Empty. Use Add item to add headers, questions, tables and more."
                color: Theme.muted
                wrapMode: Text.Wrap
            }
            BlockList {
                Layout.fillWidth: true
                visible: page.controller.blocks.count > 0
                controller: page.controller
            }
        }

        StepSection {
            Layout.fillWidth: true
            visible: page.controller.blocks.count > 0
            step: 3
            title: "Preview"
            subtitle: "How it looks on site. Try it; nothing here is saved."
            BuilderPreview {
                Layout.fillWidth: true
                controller: page.controller
            }
        }
    }
}
