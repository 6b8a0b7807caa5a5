import QtQuick
import QtQuick.Layouts
import Kestrova

// A short answer, or notes on two to six lines. Every edit is stored as typed; an empty text
// removes the answer.
FormBlock {
    id: block

    required property string section
    required property string help
    required property bool multiline

    TextInputField {
        Layout.fillWidth: true
        label: block.label
        description: block.section
        hint: block.help
        dense: true
        minLines: block.multiline ? 2 : 1
        maxLines: block.multiline ? 6 : 1
        initialText: block.form.startText(block.blockId)
        enabled: block.editable
        onEdited: text => block.form.editText(block.blockId, text)
    }
}
