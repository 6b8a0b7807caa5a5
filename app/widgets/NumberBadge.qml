import QtQuick
import Kestrova

// A step number: white, bold, 14, in an accent circle of 30 with a soft accent shadow.
Item {
    id: badge

    required property int number

    implicitWidth: Theme.badgeSize
    implicitHeight: Theme.badgeSize
    Accessible.role: Accessible.StaticText
    Accessible.name: String(number)

    SoftShadow {
        target: circle
        radius: circle.radius
        blur: 14
        offsetY: 4
        color: Theme.accentGlow
        exact: true
    }
    Rectangle {
        id: circle
        anchors.fill: parent
        radius: height / 2
        color: Theme.accent
        Text {
            anchors.centerIn: parent
            text: badge.number
            color: Theme.onAccent
            font: Theme.bodyStrong
        }
    }
}
