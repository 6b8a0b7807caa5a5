import QtQuick
import Kestrova

// The message line: floats above the content at the bottom of the window, the surface colour on ink.
Rectangle {
    id: bar

    required property Messages messages
    readonly property bool showing: messages.text !== ""

    anchors.horizontalCenter: parent.horizontalCenter
    anchors.bottom: parent.bottom
    anchors.bottomMargin: Theme.space12
    width: Math.min(Math.max(label.implicitWidth + 2 * Theme.space10, 280), parent.width - 2 * Theme.pageMargin)
    height: label.implicitHeight + Theme.space14
    radius: Theme.radiusField
    color: Theme.ink
    opacity: showing ? 1 : 0
    visible: opacity > 0
    Accessible.role: Accessible.AlertMessage
    Accessible.name: label.text

    Behavior on opacity {
        NumberAnimation { duration: 150 }
    }

    Text {
        id: label
        x: Theme.space10
        anchors.verticalCenter: parent.verticalCenter
        width: parent.width - 2 * x
        text: bar.messages.text
        color: Theme.surface
        font: Theme.body
        wrapMode: Text.Wrap
    }
}
