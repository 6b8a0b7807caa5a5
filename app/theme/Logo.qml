import QtQuick
import Kestrova

// The logo tile: the logo image at 40 by 40 with corners of 12, on a soft shadow.
Item {
    id: logo

    implicitWidth: 40
    implicitHeight: 40
    Accessible.role: Accessible.Graphic
    Accessible.name: "Kestrova"

    SoftShadow {
        target: tile
        radius: 12
        exact: true
    }
    RoundedImage {
        id: tile
        anchors.fill: parent
        source: "qrc:/assets/images/logo.png"
        radius: 12
    }
}
