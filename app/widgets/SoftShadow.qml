import QtQuick
import Kestrova

// The soft shadow under a rounded body, placed as the body's sibling just before it: ink at
// 8% by default, 10 down, blurred by 30 (a Gaussian of sigma 0.58 * blur + 0.5). A stretched
// nine-patch for cards; `exact` draws the whole shadow of a small body of fixed size.
Item {
    id: shadow

    required property Item target
    property real radius: Theme.radiusCard
    property real blur: 30
    property real offsetY: 10
    property color color: Theme.shadow
    property bool exact: false

    readonly property real sigma: Math.round((blur * 0.57735 + 0.5) * 10) / 10
    readonly property int reach: Math.ceil(2 * sigma)
    readonly property string image: "image://kestrova/shadow/%1/%2/%3"
        .arg(radius).arg(sigma).arg(String(color).substring(1))

    x: target.x - reach
    y: target.y - reach + offsetY
    width: target.width + 2 * reach
    height: target.height + 2 * reach
    // Solid themes draw no shadows.
    visible: target.visible && !Theme.flat

    BorderImage {
        anchors.fill: parent
        visible: !shadow.exact
        source: shadow.exact ? "" : shadow.image
        border.left: 2 * shadow.reach + Math.ceil(shadow.radius)
        border.right: border.left
        border.top: border.left
        border.bottom: border.left
    }
    Image {
        anchors.fill: parent
        visible: shadow.exact
        source: shadow.exact ? shadow.image + "/%1x%2".arg(Math.round(shadow.target.width))
                                                        .arg(Math.round(shadow.target.height))
                             : ""
    }
}
