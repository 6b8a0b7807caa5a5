import QtQuick
import QtQuick.Layouts
import Kestrova

// The header of a numbered section, as a section card shows it: the step's badge, the title
// with its subtitle under it, and a control at the right.
RowLayout {
    id: header

    property int step: 0
    property string title
    property string subtitle
    default property alias trailing: trailingRow.data

    spacing: Theme.space7

    NumberBadge {
        visible: header.step > 0
        number: header.step
    }
    ColumnLayout {
        Layout.fillWidth: true
        spacing: Theme.space1
        Text {
            Layout.fillWidth: true
            text: header.title
            color: Theme.ink
            font: Theme.sectionTitle
            wrapMode: Text.Wrap
            Accessible.role: Accessible.Heading
            Accessible.name: text
        }
        PlainText {
            Layout.fillWidth: true
            visible: header.subtitle !== ""
            text: header.subtitle
            color: Theme.muted
            style: Theme.subtitle
            wrapMode: Text.Wrap
        }
    }
    Row {
        id: trailingRow
        visible: children.length > 0
        spacing: Theme.space2
    }
}
