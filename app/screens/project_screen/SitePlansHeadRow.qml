import QtQuick
import QtQuick.Layouts
import Kestrova

// Step 3's header: "Site plan", "Add site plan" while the job can change, and what adding one
// is doing while the user waits. Pictures and PDF drawings dropped here are added as plans.
CardSlice {
    id: row

    required property ProjectScreenController controller
    required property string title
    required property string subtitle
    required property string buttonText

    SitePlanDropArea {
        Layout.fillWidth: true
        controller: row.controller
        enabled: row.buttonText !== ""

        StepHeader {
            Layout.fillWidth: true
            step: 3
            title: row.title
            subtitle: row.subtitle
            PillButton {
                visible: row.buttonText !== ""
                enabled: row.controller.sitePlanWork === ""
                kind: "text"
                iconName: "add"
                text: row.buttonText
                onClicked: row.controller.pickSitePlan()
            }
        }
        PlainText {
            Layout.fillWidth: true
            visible: row.controller.sitePlanWork !== ""
            text: row.controller.sitePlanWork
            color: Theme.muted
            style: Theme.caption
            wrapMode: Text.Wrap
        }
    }
    Rectangle {
        Layout.fillWidth: true
        Layout.topMargin: Theme.space3
        Layout.bottomMargin: Theme.space3
        visible: !row.cardBottom
        implicitHeight: Theme.hairlineWidth
        color: Theme.hairline
    }
}
