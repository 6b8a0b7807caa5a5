import QtQuick
import QtQuick.Controls.Basic
import Kestrova

// A pill-shaped button: "filled" in the tone with its text in the theme's colour for it,
// "tonal" on the tone's soft companion, "outlined" with an outline, or "text" only. An
// optional icon goes before the text.
Button {
    id: button

    property string kind: "filled"
    property string iconName
    property color tone: Theme.accent
    readonly property color foreground: kind === "filled" ? Theme.onAccent : tone

    hoverEnabled: true
    Accessible.name: text
    Accessible.onPressAction: clicked()
    leftPadding: kind === "text" ? Theme.space6 : Theme.space10
    rightPadding: leftPadding
    topPadding: Theme.space5
    bottomPadding: Theme.space5
    font: Theme.label

    FocusRing {
        shown: button.visualFocus
        cornerRadius: height / 2
    }
    contentItem: Row {
        spacing: Theme.space4
        Icon {
            anchors.verticalCenter: parent.verticalCenter
            visible: button.iconName !== ""
            width: Theme.iconS
            height: Theme.iconS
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
        implicitHeight: Theme.controlHeight
        radius: height / 2
        color: button.kind === "filled" ? button.tone
             : button.kind === "tonal" ? Theme.softFor(button.tone) : "transparent"
        border.width: button.kind === "outlined" ? Theme.hairlineWidth : 0
        border.color: Theme.outline
        Rectangle {
            anchors.fill: parent
            radius: parent.radius
            color: button.kind === "filled" ? Theme.onAccent : button.tone
            opacity: button.pressed ? Theme.buttonPressOpacity : button.hovered ? Theme.buttonHoverOpacity : 0
        }
    }
}
