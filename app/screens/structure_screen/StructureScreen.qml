import QtQuick
import QtQuick.Layouts
import Kestrova

// The structure's page: its identity (with "Place on plan" and the site plans it is on), the
// tests planned on it, its general photos and its notes, in four numbered sections. Ctrl+V adds the photos or picture the clipboard holds,
// unless a text field takes the key.
ScreenPage {
    id: page

    required property StructureScreenController controller

    pageTitle: page.controller.title
    leading: IconButton {
        iconName: "arrow_back"
        tip: "Back"
        onClicked: page.controller.back()
    }
    actions: [
        IconButton {
            visible: page.controller.editable
            iconName: "delete"
            tip: "Delete structure"
            onClicked: page.controller.deleteStructure()
        }
    ]
    floatingButton: FloatingButton {
        visible: page.controller.editable
        iconName: "add"
        text: "Add test"
        onClicked: page.controller.addTest()
    }

    Shortcut {
        sequences: ["Ctrl+V", "Shift+Ins"]
        enabled: page.visible && page.controller.editable
        onActivated: page.controller.pastePhotos()
    }

    ContentColumn {
        anchors.fill: parent
        topInset: page.barHeight

        LockedBanner {
            Layout.fillWidth: true
            text: page.controller.bannerText
        }

        StepSection {
            Layout.fillWidth: true
            step: 1
            title: "Structure"
            subtitle: page.controller.areaName
            trailing: PillButton {
                visible: page.controller.editable
                kind: "text"
                iconName: "image"
                text: "Place on plan"
                onClicked: page.controller.placeOnPlan()
            }

            LiveField {
                Layout.fillWidth: true
                label: "Name or ID (e.g. P3)"
                initialText: page.controller.name
                enabled: page.controller.editable
                onEdited: text => page.controller.setName(text)
            }
            TypeField {
                Layout.fillWidth: true
                label: "Type"
                initialText: page.controller.type
                enabled: page.controller.editable
                onSuggestionsWanted: typed => suggestions = page.controller.typeSuggestions(typed)
                onEdited: text => page.controller.setType(text)
            }
            DropDown {
                Layout.fillWidth: true
                Layout.bottomMargin: Theme.space6
                label: "Exposure classification (AS 3600)"
                helperText: "Sets the cover and strength limits for this structure"
                entries: page.controller.exposureEntries
                currentIndex: page.controller.exposureIndex
                enabled: page.controller.editable
                onActivated: index => page.controller.setExposure(index)
            }
            LiveField {
                Layout.fillWidth: true
                label: "Location (grid, chainage, description)"
                initialText: page.controller.location
                enabled: page.controller.editable
                onEdited: text => page.controller.setLocation(text)
            }
            PlainText {
                Layout.fillWidth: true
                visible: page.controller.placedOn !== ""
                text: page.controller.placedOn
                color: Theme.muted
                style: Theme.caption
                wrapMode: Text.Wrap
            }
        }

        StepSection {
            Layout.fillWidth: true
            step: 2
            title: "Tests"
            subtitle: "Complete each test, mark it not done with a reason, or skip it"

            PlanBar {
                Layout.fillWidth: true
                counts: page.controller.counts
                barHeight: 10
                legend: true
            }
            PlainText {
                Layout.fillWidth: true
                visible: rows.count === 0
                text: "No tests planned. Use Add test."
                color: Theme.muted
                wrapMode: Text.Wrap
            }
            Repeater {
                id: rows
                model: page.controller.tests
                // Each row reads the page: Qt 6.4 makes delegates in this file's context but
                // has no way yet to declare that to qmllint.
                // qmllint disable unqualified
                delegate: PlanRow {
                    Layout.fillWidth: true
                    screen: page.controller
                }
                // qmllint enable unqualified
            }
        }

        GeneralPhotos {
            Layout.fillWidth: true
            controller: page.controller
        }

        StepSection {
            Layout.fillWidth: true
            step: 4
            title: "Notes"

            LiveField {
                Layout.fillWidth: true
                label: "Observations about this structure"
                initialText: page.controller.notes
                maxLines: 5
                enabled: page.controller.editable
                onEdited: text => page.controller.setNotes(text)
            }
        }
    }
}
