import QtQuick
import QtQuick.Layouts
import Kestrova

// A table: a card per row (the template's rows, then the inspector's own) with a cell editor
// per column, and "Add row" when the block allows it. Its rows are read from the stored answer
// once, when it is first shown.
// Its delegates and components read this file's ids, which Qt 6.4 allows but cannot yet
// declare to qmllint.
// qmllint disable unqualified
FormBlock {
    id: block

    required property string help
    required property bool canAddRows
    readonly property TableInputModel table: form ? form.table(blockId) : null

    BlockLabel {
        Layout.fillWidth: true
        label: block.label
        help: block.help
    }
    Repeater {
        model: block.table ? block.table.rows : null
        TableRowCard {
            Layout.fillWidth: true
            table: block.table
            editable: block.editable
        }
    }
    PillButton {
        visible: block.canAddRows
        kind: "text"
        iconName: "add"
        text: "Add row"
        onClicked: block.table.addRow()
    }
}
