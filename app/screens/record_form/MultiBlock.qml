import QtQuick
import QtQuick.Layouts
import Kestrova

// Any of the options: a chip per option, ticked while the stored list holds it.
// Its delegates and components read this file's ids, which Qt 6.4 allows but cannot yet
// declare to qmllint.
// qmllint disable unqualified
FormBlock {
    id: block

    required property string help
    required property var options
    required property var selected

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
            FilterChip {
                required property string modelData
                text: modelData
                selected: block.selected.indexOf(modelData) >= 0
                enabled: block.editable
                onClicked: block.form.toggleOption(block.blockId, modelData)
            }
        }
    }
}
