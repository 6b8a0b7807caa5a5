import QtQuick
import QtQuick.Layouts
import Kestrova

// The block editor: the wording of a block and, by its kind, its options, flagged answer,
// unit and limits, exposure minimums, bands, reading series, or rows and columns.
ScreenPage {
    id: page

    required property BlockEditor controller

    function wireFlag(chip: FlagChoice) {
        chip.clicked.connect(() => page.controller.chooseFlag(chip.index))
    }
    function wireMinimum(field: MinimumField) {
        // The unit typed above is each class's suffix.
        field.suffix = Qt.binding(() => page.controller.unit)
        field.edited.connect(text => page.controller.setMinimum(field.key, text))
    }
    function wireBand(row: RemovableRow) {
        row.clicked.connect(() => page.controller.editBand(row.index))
        row.removeClicked.connect(() => page.controller.removeBand(row.index))
    }
    function wireColumn(row: RemovableRow) {
        row.clicked.connect(() => page.controller.editColumn(row.index))
        row.removeClicked.connect(() => page.controller.removeColumn(row.index))
    }

    pageTitle: page.controller.title
    leading: IconButton {
        iconName: "arrow_back"
        tip: "Back"
        onClicked: page.controller.back()
    }
    actions: [
        PillButton {
            text: "Done"
            onClicked: page.controller.done()
        }
    ]

    ContentColumn {
        anchors.fill: parent
        maxWidth: Theme.readingWidth
        topInset: page.barHeight

        StepSection {
            Layout.fillWidth: true
            title: "Wording"
            LiveField {
                id: labelField
                Layout.fillWidth: true
                label: page.controller.labelCaption
                hint: page.controller.example
                initialText: page.controller.label
                onEdited: text => page.controller.label = text
                Component.onCompleted: forceActiveFocus()
            }
            LiveField {
                Layout.fillWidth: true
                label: "Help text (optional)"
                hint: "Shown under the label"
                maxLines: 3
                initialText: page.controller.help
                onEdited: text => page.controller.help = text
            }
            SwitchRow {
                Layout.fillWidth: true
                visible: page.controller.showsRequired
                title: "Required"
                checked: page.controller.required
                onToggled: on => page.controller.required = on
            }
            SwitchRow {
                Layout.fillWidth: true
                visible: page.controller.showsMultiline
                title: "Several lines"
                checked: page.controller.multiline
                onToggled: on => page.controller.multiline = on
            }
        }

        StepSection {
            Layout.fillWidth: true
            visible: page.controller.showsOptions
            title: "Options"
            subtitle: "One per line"
            TextInputField {
                Layout.fillWidth: true
                label: "Options"
                hint: "Minor\nModerate\nMajor"
                minLines: 3
                maxLines: 8
                helperText: page.controller.optionsError
                // Read with the field by screen readers.
                description: page.controller.optionsError
                error: page.controller.optionsError !== ""
                initialText: page.controller.options
                onEdited: text => page.controller.options = text
            }
        }

        StepSection {
            Layout.fillWidth: true
            visible: page.controller.showsFlag
            title: "Flag"
            subtitle: "Highlight this answer in the summary and report"
            Flow {
                Layout.fillWidth: true
                spacing: Theme.space4
                Repeater {
                    model: page.controller.flagChips
                    onItemAdded: (index, item) => page.wireFlag(item as FlagChoice)
                    FlagChoice {}
                }
            }
        }

        StepSection {
            Layout.fillWidth: true
            visible: page.controller.showsLimits
            title: "Units and limits"
            TextInputField {
                Layout.fillWidth: true
                label: "Unit"
                hint: "mm, MPa, %"
                initialText: page.controller.unit
                onEdited: text => page.controller.unit = text
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: Theme.space6
                TextInputField {
                    Layout.fillWidth: true
                    label: page.controller.belowCaption
                    allowedCharacters: "[0-9.\\-]"
                    inputMethodHints: Qt.ImhFormattedNumbersOnly
                    initialText: page.controller.below
                    onEdited: text => page.controller.below = text
                }
                TextInputField {
                    Layout.fillWidth: true
                    label: page.controller.aboveCaption
                    allowedCharacters: "[0-9.\\-]"
                    inputMethodHints: Qt.ImhFormattedNumbersOnly
                    initialText: page.controller.above
                    onEdited: text => page.controller.above = text
                }
            }
        }

        StepSection {
            Layout.fillWidth: true
            visible: page.controller.showsLimits
            title: "Minimum by exposure class (optional)"
            subtitle: "AS 3600 exposure, set on each structure. Flags values below these."
            Flow {
                Layout.fillWidth: true
                spacing: Theme.space6
                Repeater {
                    model: page.controller.exposure
                    onItemAdded: (index, item) => page.wireMinimum(item as MinimumField)
                    MinimumField {}
                }
            }
        }

        StepSection {
            Layout.fillWidth: true
            visible: page.controller.showsBands
            title: "Condition bands (optional)"
            subtitle: "Classify the value, e.g. crack width Minor < 0.2, Moderate < 0.5, Major"
            trailing: PillButton {
                kind: "text"
                iconName: "add"
                text: "Band"
                onClicked: page.controller.editBand(-1)
            }
            PlainText {
                visible: page.controller.bands.count === 0
                text: "No bands."
                color: Theme.muted
            }
            Repeater {
                model: page.controller.bands
                onItemAdded: (index, item) => page.wireBand(item as RemovableRow)
                RemovableRow {
                    Layout.fillWidth: true
                }
            }
        }

        StepSection {
            Layout.fillWidth: true
            visible: page.controller.showsReadings
            title: "Readings"
            TextInputField {
                Layout.fillWidth: true
                label: "Readings in a full set"
                hint: "10"
                allowedCharacters: "[0-9]"
                inputMethodHints: Qt.ImhDigitsOnly
                initialText: page.controller.count
                onEdited: text => page.controller.count = text
            }
            DropDown {
                Layout.fillWidth: true
                label: "Result"
                entries: page.controller.calcNames
                currentIndex: page.controller.calc
                onActivated: index => page.controller.calc = index
            }
        }

        StepSection {
            Layout.fillWidth: true
            visible: page.controller.showsTable
            title: "Rows"
            subtitle: "One per line. Leave empty to let the inspector add rows."
            TextInputField {
                Layout.fillWidth: true
                label: "Rows"
                hint: "Spalling\nHoneycombing\nDelamination"
                minLines: 3
                maxLines: 10
                initialText: page.controller.rows
                onEdited: text => page.controller.rows = text
            }
            SwitchRow {
                Layout.fillWidth: true
                title: "Inspector can add rows"
                checked: page.controller.allowAddRows
                onToggled: on => page.controller.allowAddRows = on
            }
        }

        StepSection {
            Layout.fillWidth: true
            visible: page.controller.showsTable
            title: "Columns"
            trailing: PillButton {
                kind: "text"
                iconName: "add"
                text: "Column"
                onClicked: page.controller.editColumn(-1)
            }
            PlainText {
                Layout.fillWidth: true
                visible: page.controller.columns.count === 0
                text: "Add at least one column, e.g. \"Present\" (Y/N/N/A) and \"Severity\" (pick one)."
                color: Theme.muted
                wrapMode: Text.Wrap
            }
            Repeater {
                model: page.controller.columns
                onItemAdded: (index, item) => page.wireColumn(item as RemovableRow)
                RemovableRow {
                    Layout.fillWidth: true
                }
            }
        }
    }
}
