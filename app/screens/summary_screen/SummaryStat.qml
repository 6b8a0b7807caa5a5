import QtQuick
import Kestrova

// A figure of the job: the value large and bold on a pale blue tile, its caption under it.
// Read as one text: the value and the caption.
Rectangle {
    id: stat

    required property string value
    required property string caption
    property color tone: Theme.accent

    width: 104
    implicitHeight: column.implicitHeight + 24
    radius: 14
    color: Theme.accentSoft
    Accessible.role: Accessible.StaticText
    Accessible.name: stat.value + " " + stat.caption

    Column {
        id: column
        x: 12
        y: 12
        width: parent.width - 24
        spacing: 2
        Text {
            width: parent.width
            text: stat.value
            color: stat.tone
            font: Theme.title
            elide: Text.ElideRight
            Accessible.ignored: true
        }
        Text {
            width: parent.width
            text: stat.caption
            color: Theme.muted
            font: Theme.caption
            elide: Text.ElideRight
            Accessible.ignored: true
        }
    }
}
