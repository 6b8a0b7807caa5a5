import QtQuick
import QtQuick.Layouts
import Kestrova

// A Y / N / N/A question: its label and help at the left, the picker at the right.
FormBlock {
    id: block

    required property string help
    required property string value
    required property string flagAnswer

    RowLayout {
        Layout.fillWidth: true
        spacing: Theme.space8
        BlockLabel {
            Layout.fillWidth: true
            label: block.label
            help: block.help
        }
        YnnaPicker {
            value: block.value
            flagAnswer: block.flagAnswer
            question: block.label
            editable: block.editable
            enabled: block.editable
            onChosen: answer => block.form.setAnswer(block.blockId, answer)
        }
    }
}
