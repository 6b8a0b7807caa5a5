import QtQuick
import QtQuick.Layouts
import Kestrova

// Result lines: a row each, separated by thin rules, with the level's icon, the label, the
// value in semi-bold and the note in small text; "Nothing entered yet." without lines.
ColumnLayout {
    id: table

    // Rows of ResultRow: label, value, level ("ok", "flag", "info"), note.
    property RowModel results

    spacing: 0

    PlainText {
        Layout.fillWidth: true
        visible: !table.results || table.results.count === 0
        text: "Nothing entered yet."
        color: Theme.muted
    }
    Repeater {
        model: table.results
        Item {
            id: line

            required property int index
            required property string label
            required property string value
            required property string level
            required property string note
            // Label and value take 3 parts each of what the icon leaves, the note 2.
            readonly property real part: (width - Theme.iconS - 3 * Theme.space6) / 8

            Layout.fillWidth: true
            implicitHeight: Math.max(labelText.implicitHeight, valueText.implicitHeight,
                                     noteText.implicitHeight, Theme.iconS) + Theme.space10

            Rectangle {
                visible: line.index > 0
                width: parent.width
                height: Theme.hairlineWidth
                color: Theme.hairline
            }
            Icon {
                y: 11
                width: Theme.iconS
                height: Theme.iconS
                name: line.level === "flag" ? "flag" : "check_circle_outline"
                color: line.level === "flag" ? Theme.flag
                       : line.level === "ok" ? Theme.done : Theme.muted
            }
            PlainText {
                id: labelText
                x: Theme.iconS + Theme.space6
                y: Theme.space5
                width: 3 * line.part
                text: line.label
                wrapMode: Text.Wrap
            }
            PlainText {
                id: valueText
                x: labelText.x + labelText.width + Theme.space6
                y: Theme.space5
                width: 3 * line.part
                text: line.value
                style: Theme.label
                wrapMode: Text.Wrap
            }
            PlainText {
                id: noteText
                x: valueText.x + valueText.width + Theme.space6
                y: 11
                width: 2 * line.part
                text: line.note
                color: line.level === "flag" ? Theme.flag : Theme.muted
                style: Theme.caption
                wrapMode: Text.Wrap
            }
        }
    }
}
