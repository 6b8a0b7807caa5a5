import QtQuick
import QtQuick.Controls.Basic
import Kestrova

// The extended floating button: an icon and a label on an accent pill with a soft shadow.
Button {
    id: button

    required property string iconName

    hoverEnabled: true
    leftPadding: 20
    rightPadding: 24
    font.pixelSize: 15
    font.weight: Font.DemiBold

    contentItem: Row {
        spacing: 10
        Icon {
            anchors.verticalCenter: parent.verticalCenter
            width: 22
            height: 22
            name: button.iconName
            color: "white"
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: button.text
            font: button.font
            color: "white"
        }
    }
    background: Item {
        implicitHeight: 56
        SoftShadow {
            target: pill
            radius: 28
            blur: 24
            offsetY: 6
            color: "#331d4fd7"
        }
        Rectangle {
            id: pill
            anchors.fill: parent
            radius: height / 2
            color: Theme.accent
            Rectangle {
                anchors.fill: parent
                radius: parent.radius
                color: "white"
                opacity: button.pressed ? 0.16 : button.hovered ? 0.08 : 0
            }
        }
    }
}
