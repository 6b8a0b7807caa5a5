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

    implicitHeight: spaceAbove + body.implicitHeight
                    + (lastRow.visible ? Theme.space3 + lastRow.implicitHeight : 0)
    implicitWidth: Theme.rowWidth

    ColumnLayout {
        id: body
        y: block.spaceAbove
        width: parent.width
        spacing: Theme.space3
    }
    // Apart from the block's own column, so that its text never widens the inputs.
    RowLayout {
        id: lastRow
        y: body.y + body.height + Theme.space3
        width: parent.width
        visible: block.lastValue !== ""
        spacing: Theme.space3
        Icon {
            implicitWidth: Theme.iconS
            implicitHeight: Theme.iconS
            name: block.lastFlagged ? "flag" : "history"
            color: block.lastFlagged ? Theme.flag : Theme.muted
        }
        PlainText {
            // Wraps before the button, which stays beside it.
            Layout.maximumWidth: lastRow.width - Theme.iconS - lastRow.spacing
                                 - (copy.visible ? copy.implicitWidth + lastRow.spacing : 0)
            text: "Last time: " + block.lastValue
            color: block.lastFlagged ? Theme.flag : Theme.muted
            style: Theme.caption
            wrapMode: Text.Wrap
            maximumLineCount: 4
            elide: Text.ElideRight
            Accessible.name: block.lastFlagged ? text + ", flagged" : text
        }
        PillButton {
            id: copy
            visible: block.canCopyLast
            implicitHeight: Theme.controlHeight - Theme.space4
            kind: "text"
            text: "Same as last time"
            // Every block answered last time may have this button: read with its item.
            Accessible.description: block.label
            onClicked: block.form.copyLastTime(block.blockId)
        }
        Item {
            Layout.fillWidth: true
        }
    }
}
