import QtQuick
import QtQuick.Layouts
import Kestrova

// Step 6: the way to the summary, the zip and the report, locked job or not.
CardSlice {
    id: row

    required property ProjectScreenController controller
    required property string title
    required property string subtitle
    required property string buttonText

    StepHeader {
        Layout.fillWidth: true
        step: 6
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
    PillButton {
        iconName: "summarize"
        text: row.buttonText
        onClicked: row.controller.openSummary()
    }
}
