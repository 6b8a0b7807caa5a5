import QtQuick
import Kestrova

// The editor of one cell of a table row, by its column's kind: a chip to tick, chips to choose
// from, a Y / N / N/A picker, or a field 220 wide for a text or a number.
// Its delegates and components read this file's ids, which Qt 6.4 allows but cannot yet
// declare to qmllint.
// qmllint disable unqualified
Item {
    id: cell

    // {id, label, kind, options, unit}
    property var column: ({})
    property string rowId
    property var value
    property TableInputModel table
    property bool editable: false

    implicitWidth: editor.implicitWidth
    implicitHeight: editor.implicitHeight

    Loader {
        id: editor
        sourceComponent: cell.column.kind === CellKind.Check ? checkEditor
                       : cell.column.kind === CellKind.Choice ? choiceEditor
                       : cell.column.kind === CellKind.YesNoNa ? answerEditor : fieldEditor
    }

    Component {
        id: checkEditor
        FilterChip {
            text: cell.column.label
            selected: cell.value === true
            enabled: cell.editable
            onClicked: cell.table.setChecked(cell.rowId, cell.column.id, !selected)
        }
    }
    Component {
        id: choiceEditor
        Row {
            spacing: Theme.space3
            PlainText {
                anchors.verticalCenter: parent.verticalCenter
                text: cell.column.label + ":"
                color: Theme.muted
                style: Theme.caption
            }
            Repeater {
                model: cell.column.options
                ChoiceChip {
                    required property string modelData
                    compact: true
                    text: modelData
                    selected: cell.value === modelData
                    tint: modelData === "Major" || modelData === "Hollow"
                          ? Theme.flagTint : Theme.accentSoft
                    enabled: cell.editable
                    onClicked: cell.table.toggleChoice(cell.rowId, cell.column.id, modelData)
                }
            }
        }
    }
    Component {
        id: answerEditor
        Row {
            spacing: Theme.space3
            PlainText {
                anchors.verticalCenter: parent.verticalCenter
                text: cell.column.label + " "
                color: Theme.muted
                style: Theme.caption
            }
            YnnaPicker {
                compact: true
                value: typeof cell.value === "string" ? cell.value : ""
                question: cell.column.label
                editable: cell.editable
                enabled: cell.editable
                onChosen: answer => cell.table.setAnswer(cell.rowId, cell.column.id, answer)
            }
        }
    }
    Component {
        id: fieldEditor
        TextInputField {
            width: 220
            dense: true
            label: cell.column.label
            suffix: cell.column.unit
            inputMethodHints: cell.column.kind === CellKind.Number ? Qt.ImhFormattedNumbersOnly : Qt.ImhNone
            initialText: cell.table.startText(cell.rowId, cell.column.id)
            enabled: cell.editable
            onEdited: text => cell.table.editCell(cell.rowId, cell.column.id, text)
        }
    }
}
