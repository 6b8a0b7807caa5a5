import QtQuick
import QtQuick.Controls.Basic
import Kestrova

// A pill-shaped button: "filled" in the tone with white text, "tonal" on the tone's soft
// companion, "outlined" with a line border, or "text" only. An optional icon goes before the
// text.
Button {
    id: button

    property string kind: "filled"
    property string iconName
    property color tone: Theme.accent
    readonly property color foreground: kind === "filled" ? "white" : tone

    hoverEnabled: true
    Accessible.name: text
    Accessible.onPressAction: clicked()
    leftPadding: kind === "text" ? 12 : 20
    rightPadding: leftPadding
    topPadding: 10
    bottomPadding: 10
    font: Theme.label

    FocusRing {
        shown: button.visualFocus
        cornerRadius: height / 2
    }
    contentItem: Row {
        spacing: 8
        Icon {
            anchors.verticalCenter: parent.verticalCenter
            visible: button.iconName !== ""
            width: 18
            height: 18
            name: button.iconName
            color: button.foreground
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: button.text
            font: button.font
            color: button.foreground
        }
    }
    background: Rectangle {
        implicitHeight: 40
        radius: height / 2
        color: button.kind === "filled" ? button.tone
             : button.kind === "tonal" ? Theme.softFor(button.tone) : "transparent"
        border.width: button.kind === "outlined" ? 1 : 0
        border.color: Theme.line
        Rectangle {
            anchors.fill: parent
            radius: parent.radius
            color: button.kind === "filled" ? "white" : button.tone
            opacity: button.pressed ? 0.16 : button.hovered ? 0.08 : 0
        }
    }
}
