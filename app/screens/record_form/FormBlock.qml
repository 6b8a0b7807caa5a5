import QtQuick
import QtQuick.Layouts
import Kestrova

// One block of a record form: the room above it and its content in a column. A block is a
// focus scope, so that the form knows which block the keyboard is in.
FocusScope {
    id: block

    required property int index
    required property string blockId
    required property string kind
    required property int spaceAbove
    required property bool editable
    property RecordForm form
    default property alias content: body.data

    implicitHeight: body.implicitHeight + spaceAbove
    implicitWidth: 320

    ColumnLayout {
        id: body
        y: block.spaceAbove
        width: parent.width
        spacing: Theme.space3
    }
}
