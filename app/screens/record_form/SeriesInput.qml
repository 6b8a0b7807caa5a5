import QtQuick
import QtQuick.Layouts
import Kestrova

// A series of readings: a chip per reading (tinted when the outlier rule dropped it), a field
// that adds one or several readings at once, and the summary of the series.
// Its delegates and components read this file's ids, which Qt 6.4 allows but cannot yet
// declare to qmllint.
// qmllint disable unqualified
FormBlock {
    id: block

    required property string help
    required property string unit
    required property var readings
    required property string fieldLabel
    required property string summaryCount
    required property string summaryValue
    required property bool summaryFlagged

    // Adds what the field holds; the field is emptied and keeps the focus for the next one.
    function add() {
        if (block.form.addReadings(block.blockId, field.text))
            field.clear()
        field.forceActiveFocus()
    }

    BlockLabel {
        Layout.fillWidth: true
        label: block.label
        help: block.help
    }
    Flow {
        Layout.fillWidth: true
        visible: block.readings.length > 0
        spacing: Theme.space3
        Repeater {
            model: block.readings
            ReadingChip {
                required property var modelData
                required property int index
                text: modelData.text
                dropped: modelData.dropped
                removable: block.editable
                onRemove: block.form.removeReading(block.blockId, index)
            }
        }
    }
    RowLayout {
        Layout.fillWidth: true
        visible: block.editable
        spacing: Theme.space5
        TextInputField {
            id: field
            Layout.fillWidth: true
            label: block.fieldLabel
            hint: "Type one, or several with spaces"
            suffix: block.unit
            inputMethodHints: Qt.ImhFormattedNumbersOnly
            onAccepted: block.add()
        }
        PillButton {
            Layout.alignment: Qt.AlignBottom
            kind: "tonal"
            iconName: "add"
            text: "Add"
            onClicked: block.add()
        }
    }
    Rectangle {
        Layout.fillWidth: true
        implicitHeight: summary.implicitHeight + Theme.space10
        radius: Theme.radiusField
        color: block.summaryFlagged ? Qt.rgba(Theme.flag.r, Theme.flag.g, Theme.flag.b, 0.07)
                                    : Theme.accentSoft
        RowLayout {
            id: summary
            x: Theme.space7
            y: Theme.space5
            width: parent.width - Theme.space14
            spacing: Theme.space6
            PlainText {
                Layout.fillWidth: true
                text: block.summaryCount
                color: Theme.muted
                style: Theme.caption
                wrapMode: Text.Wrap
            }
            PlainText {
                text: block.summaryValue
                color: block.summaryFlagged ? Theme.flag : Theme.ink
                style: Theme.bodyStrong
            }
        }
    }
}
