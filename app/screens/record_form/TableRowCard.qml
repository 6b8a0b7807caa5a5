import QtQuick
import QtQuick.Layouts
import Kestrova

// One row of a table input: its name (a field for a row of the inspector's own, with a button
// that removes it) and one cell editor per column, wrapped across lines.
// Its delegates and components read this file's ids, which Qt 6.4 allows but cannot yet
// declare to qmllint.
// qmllint disable unqualified
Rectangle {
    id: card

    required property string key
    required property string label
    required property bool added
    required property var cells
    property TableInputModel table
    property bool editable: false

    implicitHeight: content.implicitHeight + Theme.space14
    radius: Theme.radiusL
    color: "transparent"
    border.width: Theme.hairlineWidth
    border.color: Theme.line

    ColumnLayout {
        id: content
        x: Theme.space7
        y: Theme.space7
        width: parent.width - Theme.space14
        spacing: Theme.space5

        RowLayout {
            Layout.fillWidth: true
            visible: card.added
            spacing: Theme.space4
            TextInputField {
                Layout.fillWidth: true
                label: "Row name"
                dense: true
                initialText: card.label
                enabled: card.editable
                onEdited: text => card.table.renameRow(card.key, text)
            }
            IconButton {
                Layout.alignment: Qt.AlignBottom
                visible: card.editable
                iconName: "close"
                tip: "Remove row"
                onClicked: card.table.removeRow(card.key)
            }
        }
        PlainText {
            Layout.fillWidth: true
            visible: !card.added
            text: card.label
            style: Theme.itemTitle
            wrapMode: Text.Wrap
        }
        Flow {
            Layout.fillWidth: true
            spacing: Theme.space6
            Repeater {
                model: card.table ? card.table.columns : []
                TableCell {
                    required property var modelData
                    column: modelData
                    rowId: card.key
                    value: card.cells[modelData.id]
                    table: card.table
                    editable: card.editable
                }
            }
        }
    }
}
