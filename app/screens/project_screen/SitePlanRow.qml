import QtQuick
import QtQuick.Layouts
import Kestrova

// One site plan of the job: its name and how many structures are placed on it, a tap that
// opens it, and its menu while the job can change.
CardSlice {
    id: row

    required property ProjectScreenController controller
    required property string targetId
    required property string title
    required property string subtitle
    required property bool editable

    SitePlanDropArea {
        Layout.fillWidth: true
        controller: row.controller
        enabled: row.editable

        ListRow {
            Layout.fillWidth: true
            Layout.leftMargin: -Theme.space4
            Layout.rightMargin: -Theme.space4
            leftPadding: Theme.space4
            title: row.title
            subtitle: row.subtitle
            iconName: "image"
            iconColor: Theme.accent
            chevron: true
            onClicked: row.controller.openSitePlan(row.targetId)

            MenuButton {
                visible: row.editable
                tip: "Options for " + row.title
                entries: ["Rename site plan", "Remove site plan"]
                onTriggered: index => {
                    if (index === 0)
                        row.controller.renameSitePlan(row.targetId)
                    else
                        row.controller.removeSitePlan(row.targetId)
                }
            }
        }
    }
}
