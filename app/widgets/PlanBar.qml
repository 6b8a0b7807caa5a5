import QtQuick
import Kestrova

// The progress bar of a plan: a stacked bar of the statuses and, with `legend`, under it the
// resolved count and one item per status with a count.
Column {
    id: bar

    required property planCounts counts
    property real barHeight: 6
    property bool legend: false

    spacing: Theme.space3
    Accessible.role: Accessible.ProgressBar
    Accessible.name: bar.counts.resolvedLine

    PlanStrip {
        width: bar.width
        height: bar.barHeight
        counts: bar.counts
    }
    Flow {
        width: bar.width
        visible: bar.legend
        spacing: Theme.space6
        // Read as the bar's name.
        Text {
            text: bar.counts.resolvedLine
            color: Theme.ink
            font: Theme.captionBold
        }
        Repeater {
            // The segments' colours are the look's: read again when it changes.
            model: bar.legend && Theme.scheme !== "" ? bar.counts.segments : []
            Row {
                id: item
                required property var modelData
                spacing: Theme.space3
                Rectangle {
                    anchors.verticalCenter: parent.verticalCenter
                    width: 10
                    height: 10
                    radius: 3
                    color: item.modelData.color
                }
                PlainText {
                    text: item.modelData.legend
                    color: Theme.muted
                    style: Theme.caption
                }
            }
        }
    }
}
