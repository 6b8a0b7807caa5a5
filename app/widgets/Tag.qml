import QtQuick
import Kestrova

// A small pill: the text in the tone, bold, 12, on the tone's soft companion.
Rectangle {
    id: tag

    required property string text
    property color tone: Theme.accent

    implicitWidth: label.implicitWidth + Theme.space8
    implicitHeight: label.implicitHeight + Theme.space3
    radius: height / 2
    color: Theme.softFor(tag.tone)
    Accessible.role: Accessible.StaticText
    Accessible.name: tag.text

    Text {
        id: label
        anchors.centerIn: parent
        text: tag.text
        color: tag.tone
        font: Theme.captionBold
    }
}
