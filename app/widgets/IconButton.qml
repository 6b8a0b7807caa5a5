import QtQuick
import QtQuick.Controls.Basic
import Kestrova

// A round icon-only button. Its tooltip is also its accessible name.
Button {
    id: button

    required property string iconName
    required property string tip
    property color tone: Theme.ink

    hoverEnabled: true
    padding: Theme.space4
    Accessible.name: tip
    Accessible.description: tip
    Accessible.onPressAction: clicked()
    ToolTip.visible: hovered && tip !== ""
    ToolTip.text: tip
    ToolTip.delay: 600

    FocusRing {
        shown: button.visualFocus
        cornerRadius: width / 2
    }
    contentItem: Icon {
        implicitWidth: Theme.iconXl
        implicitHeight: Theme.iconXl
        name: button.iconName
        color: button.tone
        opacity: button.enabled ? 1 : Theme.disabledIconOpacity
    }
    background: Rectangle {
        implicitWidth: Theme.controlHeight
        implicitHeight: Theme.controlHeight
        radius: width / 2
        color: Theme.ink
        opacity: button.pressed ? 0.1 : button.hovered ? 0.05 : 0
    }
}
