import QtQuick
import Kestrova

// What the window shows when another process has the data folder open.
Rectangle {
    id: plain

    required property string message

    color: Theme.page

    Text {
        anchors.centerIn: parent
        width: Math.min(implicitWidth, parent.width - 48)
        text: plain.message
        color: Theme.ink
        font: Theme.bodyLarge
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignHCenter
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
}
