import QtQuick
import Kestrova

// A structure's ring: 40 by 40, stroke 4, filled to the share of its planned tests that are
// resolved, with "resolved/total" in its centre.
Item {
    id: ring

    required property planCounts counts

    implicitWidth: Theme.controlHeight
    implicitHeight: Theme.controlHeight
    Accessible.role: Accessible.StaticText
    Accessible.name: label.text

    MiniRingArc {
        anchors.fill: parent
        counts: ring.counts
        stroke: 4
    }
    Text {
        id: label
        anchors.centerIn: parent
        text: ring.counts.resolved + "/" + ring.counts.total
        color: Theme.ink
        font: Theme.captionSemiBold
    }
}
