import QtQuick
import QtQuick.Layouts
import Kestrova

// A number with its unit. Only digits, the point and the minus sign get in; every edit stores
// the number (or removes it) and the line under the field shows the check of the number typed,
// or the hints of what will be checked.
FormBlock {
    id: block

    required property string section
    required property string unit
    required property string message
    required property string messageTone

    TextInputField {
        Layout.fillWidth: true
        label: block.label
        description: block.section
        initialText: block.form.startText(block.blockId)
        allowedCharacters: "[0-9.\\-]"
        inputMethodHints: Qt.ImhFormattedNumbersOnly
        suffix: block.unit
        helperText: block.message
        helperColor: block.messageTone === "ok" ? Theme.done
                     : block.messageTone === "flag" ? Theme.flag : Theme.muted
        helperStrong: block.messageTone === "ok" || block.messageTone === "flag"
        enabled: block.editable
        onEdited: text => block.form.editNumber(block.blockId, text)
    }
}
