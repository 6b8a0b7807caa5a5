import QtQuick
import QtQuick.Layouts
import Kestrova

// One structure of an area: its ring, its name (or type), its type, location and photo count,
// its flags, and a tap that opens it.
CardSlice {
    id: row

    required property ProjectScreenController controller
    required property string targetId
    required property string title
    required property string subtitle
    // Counted when the row is made, and again after every change of the job.
    readonly property string flagText: {
        controller.flagsRevision;
        return controller.structureFlagText(targetId);
    }
    required property planCounts counts

    required property bool areaTop
    required property bool areaBottom

    inBox: true
    boxTop: areaTop
    boxBottom: areaBottom

    ListRow {
        Layout.fillWidth: true
        Layout.leftMargin: -Theme.space4
        Layout.rightMargin: -Theme.space4
        leftPadding: Theme.space4
        title: row.title
        subtitle: row.subtitle
        chevron: true
        Accessible.description: row.subtitle + "\n" + row.counts.resolvedLine
                                + (row.flagText !== "" ? "\n" + row.flagText : "")
        leading: MiniRing {
            counts: row.counts
        }
        onClicked: row.controller.openStructure(row.targetId)

        Tag {
            visible: row.flagText !== ""
            text: row.flagText
            tone: Theme.flag
        }
    }
}
