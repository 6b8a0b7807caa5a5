import QtQuick
import QtQuick.Layouts
import Kestrova

// Step 2's header: "Areas and structures", and the "Area" button while the job can change.
CardSlice {
    id: row

    required property ProjectScreenController controller
    required property string title
    required property string subtitle
    required property string buttonText

    StepHeader {
        Layout.fillWidth: true
        step: 2
        title: row.title
        subtitle: row.subtitle
        PillButton {
            visible: row.buttonText !== ""
            kind: "text"
            iconName: "add"
            text: row.buttonText
            onClicked: row.controller.addArea()
        }
    }
    Rectangle {
        Layout.fillWidth: true
        Layout.topMargin: Theme.space3
        Layout.bottomMargin: Theme.space6
        implicitHeight: Theme.hairlineWidth
        color: Theme.hairline
    }
}
