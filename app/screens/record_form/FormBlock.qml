import QtQuick
import QtQuick.Layouts
import Kestrova

// One block of a record form: the room above it and its content in a column. A block is a
// focus scope, so that the form knows which block the keyboard is in.
//
// On a follow-up visit, what the block held last time stands muted under its content, with
// the flag mark when it was flagged, and "Same as last time" while the block is empty.
FocusScope {
    id: block

    required property int index
    required property string blockId
    required property string kind
    required property string label
    required property int spaceAbove
    required property bool editable
    required property string lastValue
    required property bool lastFlagged
    required property bool canCopyLast
    property RecordForm form
    default property alias content: body.data

    implicitHeight: column.implicitHeight + spaceAbove
    implicitWidth: 320

    ColumnLayout {
        id: column
        y: block.spaceAbove
        width: parent.width
        spacing: Theme.space3

        ColumnLayout {
            id: body
            Layout.fillWidth: true
            spacing: Theme.space3
        }
        RowLayout {
            Layout.fillWidth: true
            visible: block.lastValue !== ""
            spacing: Theme.space3
            Icon {
                Layout.alignment: Qt.AlignTop
                Layout.topMargin: Theme.space1
                implicitWidth: Theme.iconS
                implicitHeight: Theme.iconS
                name: block.lastFlagged ? "flag" : "history"
                color: block.lastFlagged ? Theme.flag : Theme.muted
            }
            PlainText {
                Layout.fillWidth: true
                text: "Last time: " + block.lastValue
                color: block.lastFlagged ? Theme.flag : Theme.muted
                style: Theme.caption
                wrapMode: Text.Wrap
                maximumLineCount: 4
                elide: Text.ElideRight
                Accessible.name: block.lastFlagged ? text + ", flagged" : text
            }
            PillButton {
                Layout.alignment: Qt.AlignTop
                visible: block.canCopyLast
                kind: "text"
                text: "Same as last time"
                // Every block answered last time may have this button: read with its item.
                Accessible.description: block.label
                onClicked: block.form.copyLastTime(block.blockId)
            }
        }
    }
}
