import QtQuick
import Kestrova

// The logo tile: the logo image at 40 by 40 with corners of 12, on a soft shadow.
Item {
    id: logo

    implicitWidth: Theme.controlHeight
    implicitHeight: Theme.controlHeight
    Accessible.role: Accessible.Graphic
    Accessible.name: "Kestrova"

    SoftShadow {
        target: tile
        radius: Theme.radiusField
        exact: true
    }
    RoundedImage {
        id: tile
        anchors.fill: parent
        source: "qrc:/assets/images/logo.png"
        radius: Theme.radiusField
    }
}
