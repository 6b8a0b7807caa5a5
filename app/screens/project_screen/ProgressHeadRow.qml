import QtQuick
import QtQuick.Layouts
import Kestrova

// Step 5's header: what is still to do, and the plan bar of the whole job with its legend.
CardSlice {
    id: row

    required property string title
    required property string subtitle
    required property planCounts counts

    StepHeader {
        Layout.fillWidth: true
        step: 5
        title: row.title
        subtitle: row.subtitle
    }
    Rectangle {
        Layout.fillWidth: true
        Layout.topMargin: Theme.space3
        Layout.bottomMargin: Theme.space3
        implicitHeight: Theme.hairlineWidth
        color: Theme.hairline
    }
    PlanBar {
        Layout.fillWidth: true
        Layout.bottomMargin: Theme.space3
        counts: row.counts
        barHeight: 12
        legend: true
    }
}
