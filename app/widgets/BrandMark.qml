import QtQuick
import Kestrova

// The maker's mark: the logo at 30 by 30 with corners of 9, and the maker's name, ink, bold,
// 16, its last word in the accent; cut with an ellipsis when there is no room.
Item {
    id: mark

    implicitWidth: logo.width + Theme.space5 + name.implicitWidth
    implicitHeight: Theme.badgeSize
    Accessible.role: Accessible.Heading
    Accessible.name: Theme.makerName

    RoundedImage {
        id: logo
        width: Theme.badgeSize
        height: Theme.badgeSize
        anchors.verticalCenter: parent.verticalCenter
        source: "qrc:/assets/images/logo.png"
        radius: 9
    }
    Text {
        id: name
        anchors.left: logo.right
        anchors.leftMargin: Theme.space5
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        textFormat: Text.StyledText
        text: "<font color=\"%1\">%2</font><font color=\"%3\">%4</font>"
            .arg(Theme.ink).arg(Theme.makerLead).arg(Theme.accent).arg(Theme.makerLast)
        elide: Text.ElideRight
        font: Theme.brand
    }
}
