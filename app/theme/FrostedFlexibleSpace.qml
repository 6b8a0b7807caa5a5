import QtQuick
import Qt5Compat.GraphicalEffects
import Kestrova

// The background of an app bar: what scrolls behind it, blurred with a Gaussian of sigma 18,
// under translucent white. `source` is the content under the bar; it must lie at the same
// place as this item in their common parent. The sharp content under the bar is covered by
// the page colour (the faint blobs of the site background there hardly show through the
// white).
Item {
    id: space

    property Item source

    clip: true

    Rectangle {
        anchors.fill: parent
        color: Theme.page
    }

    // Blurred anyway: taken and blurred at half size (so at half the sigma), then drawn at
    // twice that size.
    Item {
        width: Math.ceil(space.width / 2)
        height: Math.ceil(space.height / 2)
        transformOrigin: Item.TopLeft
        scale: 2
        // Solid themes draw the bar without it.
        visible: space.source !== null && !Theme.flat

        ShaderEffectSource {
            id: behind
            anchors.fill: parent
            sourceItem: space.source
            sourceRect: Qt.rect(space.x, space.y, space.width, space.height)
            live: true
            visible: false
        }
        GaussianBlur {
            anchors.fill: parent
            source: behind
            deviation: 9
            radius: Theme.radiusXxl
            samples: 37
        }
    }
    Rectangle {
        anchors.fill: parent
        color: Theme.bar
    }
}
