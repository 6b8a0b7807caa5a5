import QtQuick
import QtQuick.Layouts
import Kestrova

// The top of an area's box: the layers icon and the area's name, its menu while the job can
// change, and the plan bar of its structures when anything is planned there.
CardSlice {
    id: row

    required property ProjectScreenController controller
    required property string targetId
    required property string title
    required property planCounts counts
    required property bool hasPlan
    required property bool editable

    required property bool areaTop
    required property bool areaBottom

    inBox: true
    boxTop: areaTop
    boxBottom: areaBottom

    RowLayout {
        Layout.fillWidth: true
        spacing: Theme.space5
        Icon {
            implicitWidth: Theme.iconL
            implicitHeight: Theme.iconL
            name: "layers"
            color: Theme.accent
        }
        Text {
            Layout.fillWidth: true
            text: row.title
            color: Theme.ink
            font: Theme.cardTitle
            elide: Text.ElideRight
            Accessible.role: Accessible.Heading
            Accessible.name: text
        }
        MenuButton {
            visible: row.editable
            tip: "Options for " + row.title
            entries: ["Rename area", "Delete area"]
            onTriggered: index => {
                if (index === 0)
                    row.controller.renameArea(row.targetId)
                else
                    row.controller.deleteArea(row.targetId)
            }
        }
    }
    PlanBar {
        Layout.fillWidth: true
        Layout.bottomMargin: Theme.space2
        visible: row.hasPlan
        counts: row.counts
        barHeight: 6
    }
}
