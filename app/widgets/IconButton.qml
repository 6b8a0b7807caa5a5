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
    padding: 8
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
        implicitWidth: 24
        implicitHeight: 24
        name: button.iconName
        color: button.tone
    }
    background: Rectangle {
        implicitWidth: 40
        implicitHeight: 40
        radius: width / 2
        color: Theme.ink
        opacity: button.pressed ? 0.1 : button.hovered ? 0.05 : 0
    }
}
