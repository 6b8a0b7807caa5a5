import QtQuick
import QtQuick.Layouts
import Kestrova

// One reading of a series: its position and value, tinted red when the outlier rule dropped
// it, with a delete mark while the form can be edited.
Rectangle {
    id: chip

    property string text
    property bool dropped: false
    property bool removable: false
    signal remove

    implicitWidth: row.implicitWidth + (removable ? Theme.space3 : Theme.space7) + Theme.space6
    implicitHeight: Theme.chipHeight
    radius: height / 2
    color: dropped ? Qt.rgba(Theme.flag.r, Theme.flag.g, Theme.flag.b, 0.10) : Theme.surface
    border.width: Theme.hairlineWidth
    border.color: dropped ? "transparent" : Theme.line

    RowLayout {
        id: row
        x: Theme.space6
        anchors.verticalCenter: parent.verticalCenter
        spacing: Theme.space1
        PlainText {
            text: chip.text
            color: chip.dropped ? Theme.flag : Theme.ink
            style: Theme.captionSemiBold
        }
        IconButton {
            visible: chip.removable
            Layout.preferredWidth: 26
            Layout.preferredHeight: 26
            padding: Theme.space2
            iconName: "close"
            tip: "Remove reading " + chip.text
            onClicked: chip.remove()
        }
    }
}
