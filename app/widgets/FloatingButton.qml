import QtQuick
import QtQuick.Controls.Basic
import Kestrova

// The extended floating button: an icon and a label on an accent pill with a soft shadow.
Item {
    id: floating

    required property string iconName
    required property string text
    signal clicked

    implicitWidth: button.implicitWidth
    implicitHeight: button.implicitHeight

    SoftShadow {
        target: button
        radius: 28
        blur: 24
        offsetY: 6
        color: Qt.rgba(Theme.accent.r, Theme.accent.g, Theme.accent.b, 0.2)
    }
    Button {
        id: button
        anchors.fill: parent
        text: floating.text
        hoverEnabled: true
        Accessible.name: text
        Accessible.onPressAction: clicked()
        leftPadding: Theme.space10
        rightPadding: Theme.space12
        font: Theme.itemTitle
        onClicked: floating.clicked()

        FocusRing {
            shown: button.visualFocus
            cornerRadius: height / 2
        }
        contentItem: Row {
            spacing: Theme.space5
            Icon {
                anchors.verticalCenter: parent.verticalCenter
                width: Theme.iconL
                height: Theme.iconL
                name: floating.iconName
                color: Theme.onAccent
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: floating.text
                font: button.font
                color: Theme.onAccent
            }
        }
        background: Rectangle {
            implicitHeight: 56
            radius: height / 2
            color: Qt.tint(Theme.accent, button.pressed ? "#29ffffff" : button.hovered ? "#14ffffff" : "transparent")
        }
    }
}
