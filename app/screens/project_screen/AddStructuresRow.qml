import QtQuick
import QtQuick.Layouts
import Kestrova

// The foot of an area's box while the job can change: "Add structures".
CardSlice {
    id: row

    required property ProjectScreenController controller
    required property string targetId
    required property string buttonText
    // The area's name.
    required property string title

    required property bool areaTop
    required property bool areaBottom

    inBox: true
    boxTop: areaTop
    boxBottom: areaBottom

    PillButton {
        Layout.leftMargin: -Theme.space4
        kind: "text"
        iconName: "add"
        text: row.buttonText
        Accessible.description: row.title
        onClicked: row.controller.addStructures(row.targetId)
    }
}
