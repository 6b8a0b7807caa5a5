import QtQuick
import QtQuick.Layouts
import Kestrova

// Step 4: how many tests are planned, "Choose tests" (or "View" on a locked job), and a chip
// per planned test.
CardSlice {
    id: row

    required property ProjectScreenController controller
    required property string title
    required property string subtitle
    required property string buttonText
    required property var chips

    StepHeader {
        Layout.fillWidth: true
        step: 4
        title: row.title
        subtitle: row.subtitle
        PillButton {
            kind: "text"
            text: row.buttonText
            onClicked: row.controller.openPlan()
        }
    }
    Rectangle {
        Layout.fillWidth: true
        Layout.topMargin: Theme.space3
        Layout.bottomMargin: Theme.space3
        visible: row.chips.length > 0
        implicitHeight: Theme.hairlineWidth
        color: Theme.hairline
    }
    Flow {
        Layout.fillWidth: true
        visible: row.chips.length > 0
        spacing: Theme.space4
        Repeater {
            model: row.chips
            delegate: Rectangle {
                id: chip
                required property string modelData
                implicitWidth: chipText.implicitWidth + Theme.space10
                implicitHeight: 28
                radius: height / 2
                color: Theme.accentSoft
                Accessible.role: Accessible.StaticText
                Accessible.name: chip.modelData
                Text {
                    id: chipText
                    anchors.centerIn: parent
                    text: chip.modelData
                    color: Theme.ink
                    font: Theme.captionSemiBold
                }
            }
        }
    }
}
