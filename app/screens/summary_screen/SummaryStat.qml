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
    implicitHeight: column.implicitHeight + Theme.space12
    radius: Theme.radiusL
    color: Theme.accentSoft
    Accessible.role: Accessible.StaticText
    Accessible.name: stat.value + " " + stat.caption

    Column {
        id: column
        x: Theme.space6
        y: Theme.space6
        width: parent.width - Theme.space12
        spacing: Theme.space1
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
