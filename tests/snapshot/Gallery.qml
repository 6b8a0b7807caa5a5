import QtQuick
import QtQuick.Layouts
import Kestrova

// Every shared input in its states, for looking at: empty, filled, selected, disabled, error.
Item {
    id: gallery

    // How far the page is scrolled, and how far it can be.
    property alias scrollY: page.contentY
    readonly property real scrollRange: Math.max(0, page.contentHeight - page.height)
    readonly property bool narrow: width < 600

    SiteBackground {
        anchors.fill: parent
    }
    ContentColumn {
        id: page
        anchors.fill: parent
        topInset: 0

        StepSection {
            Layout.fillWidth: true
            step: 1
            title: "Text fields"
            subtitle: "LiveField and TextInputField: empty, filled, several lines, disabled, number, error"

            GridLayout {
                Layout.fillWidth: true
                columns: gallery.narrow ? 1 : 2
                columnSpacing: 16
                rowSpacing: 0
                LiveField {
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    label: "Project name"
                }
                LiveField {
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    label: "Client"
                    initialText: "Northway Chemicals Pty Ltd"
                }
                LiveField {
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    label: "Site notes"
                    maxLines: 4
                    initialText: "Access from the east gate.\nPermit to work needed for the rack."
                }
                LiveField {
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    label: "Engineer"
                    initialText: "R. Okafor"
                    enabled: false
                }
                TextInputField {
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    label: "Crack width *"
                    initialText: "0.6"
                    suffix: "mm"
                    allowedCharacters: "[0-9.\\-]"
                    helperText: "Major (> 0.5 mm)"
                    helperColor: Theme.flag
                    helperStrong: true
                    dense: true
                    gapBelow: 12
                }
                TextInputField {
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    label: "Cover"
                    suffix: "mm"
                    hint: "e.g. 40"
                    helperText: "minimum 40 mm for exposure B1 · flag below 30"
                    dense: true
                    gapBelow: 12
                }
                TextInputField {
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    label: "To"
                    initialText: "201"
                    helperText: "Check the numbers."
                    error: true
                    gapBelow: 12
                }
                TextInputField {
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    label: "Add reading"
                    hint: "Type one, or several with spaces"
                    suffix: "MPa"
                    gapBelow: 12
                }
            }
        }

        StepSection {
            Layout.fillWidth: true
            step: 2
            title: "Answers and chips"
            subtitle: "YnnaPicker, SegmentedButtons, ChoiceChip and FilterChip"

            Flow {
                Layout.fillWidth: true
                spacing: 12
                YnnaPicker { question: "Empty" }
                YnnaPicker { question: "Yes"; value: "Y"; flagAnswer: "N" }
                YnnaPicker { question: "Flagged"; value: "N"; flagAnswer: "N" }
                YnnaPicker { question: "Not applicable"; value: "NA" }
                YnnaPicker { question: "Compact"; value: "Y"; compact: true }
                YnnaPicker { question: "Locked"; value: "N"; editable: false }
            }
            SegmentedButtons {
                Layout.fillWidth: true
                Layout.maximumWidth: 420
                name: "Mode"
                allowNone: false
                value: "one"
                segments: [{ text: "One", value: "one" }, { text: "A numbered run", value: "run" }]
            }
            Flow {
                Layout.fillWidth: true
                spacing: 8
                ChoiceChip { text: "Minor" }
                ChoiceChip { text: "Moderate"; selected: true }
                ChoiceChip { text: "Major"; selected: true; tint: Qt.rgba(Theme.flag.r, Theme.flag.g, Theme.flag.b, 0.18) }
                ChoiceChip { text: "Hollow"; compact: true }
                ChoiceChip { text: "Sound"; compact: true; selected: true }
                FilterChip { text: "Spalling" }
                FilterChip { text: "Rust staining"; selected: true }
                FilterChip { text: "P3 (Rack 1)"; enabled: false; selected: true }
                FilterChip { text: "P4 (Rack 1)"; enabled: false }
            }
        }

        StepSection {
            Layout.fillWidth: true
            step: 3
            title: "Switches, lists, menus and drop-downs"
            subtitle: "SwitchRow, ListRow, MenuButton and DropDown"

            GridLayout {
                Layout.fillWidth: true
                columns: gallery.narrow ? 1 : 2
                columnSpacing: 16
                SwitchRow {
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    title: "Required"
                }
                SwitchRow {
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    title: "Flag values in this band"
                    subtitle: "Shown in red in the summary and the report"
                    checked: true
                }
                SwitchRow {
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    title: "Inspector can add rows"
                    checked: true
                    enabled: false
                }
                DropDown {
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    label: "Type"
                    entries: ["Concrete pedestal", "Concrete footing", "Pipe support"]
                }
                DropDown {
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    label: "Exposure classification (AS 3600)"
                    helperText: "Sets the cover and strength limits for this structure"
                    entries: ["Not set", "B2: Exterior, coastal (up to 1 km), or permanently submerged in sea water"]
                    currentIndex: 1
                }
                DropDown {
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    label: "Result"
                    entries: ["Average"]
                    enabled: false
                }
            }
            ListRow {
                Layout.fillWidth: true
                iconName: "layers"
                title: "P-101"
                subtitle: "Concrete pedestal · Grid B/4 · 2 photos"
                chevron: true
                Tag {
                    text: "2 flags"
                    tone: Theme.flag
                }
            }
            ListRow {
                Layout.fillWidth: true
                leading: StatusIcon { status: "inProgress"; size: 22 }
                title: "Check for cracking"
                subtitle: "In progress · 2 entries. A subtitle long enough to wrap onto a second line on a narrow window, and cut after that."
                MenuButton {
                    entries: ["Not done, give reason", "Skip", { text: "Remove from this structure", enabled: false }]
                }
            }
            ListRow {
                Layout.fillWidth: true
                iconName: "construction"
                title: "Read only"
                subtitle: "Not tappable"
                tappable: false
            }
        }
    }
}
