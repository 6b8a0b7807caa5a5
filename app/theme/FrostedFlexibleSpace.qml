import QtQuick
import Qt5Compat.GraphicalEffects
import Kestrova

// The background of an app bar: what scrolls behind it, blurred with a Gaussian of sigma 18,
// under translucent white. `source` is the content under the bar; it must lie at the same
// place as this item in their common parent.
Item {
    id: space

    property Item source

    clip: true

    ShaderEffectSource {
        id: behind
        sourceItem: space.source
        sourceRect: Qt.rect(space.x, space.y, space.width, space.height)
        // Blurred anyway: half the pixels, and half the sigma below.
        textureSize: Qt.size(Math.max(1, Math.ceil(space.width / 2)),
                             Math.max(1, Math.ceil(space.height / 2)))
        live: true
        visible: false
    }
    GaussianBlur {
        anchors.fill: parent
        visible: space.source !== null
        source: behind
        deviation: 9
        radius: 18
        samples: 37
    }
    Rectangle {
        anchors.fill: parent
        color: Theme.bar
    }
}
