import QtQuick
import QtQuick.Layouts
import Kestrova

// One option to pick: a chip per option; the flagged option is tinted red when chosen.
// Its delegates and components read this file's ids, which Qt 6.4 allows but cannot yet
// declare to qmllint.
// qmllint disable unqualified
FormBlock {
    id: block

    required property string help
    required property string value
    required property string flagAnswer
    required property var options

    BlockLabel {
        Layout.fillWidth: true
        label: block.label
        help: block.help
    }
    Flow {
        Layout.fillWidth: true
        spacing: Theme.space4
        Repeater {
            model: block.options
            ChoiceChip {
                required property string modelData
                text: modelData
                selected: block.value === modelData
                tint: modelData === block.flagAnswer
                      ? Theme.flagTint : Theme.accentSoft
                enabled: block.editable
                onClicked: block.form.toggleChoice(block.blockId, modelData)
            }
        }
    }
}
