import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Kestrova

// The review column: the locked banner, the review of every structure, approving or starting
// the next version, and the closing note.
ContentColumn {
    id: review

    required property ReportController controller

    LockedBanner {
        Layout.fillWidth: true
        text: review.controller.bannerText
    }
    StepSection {
        Layout.fillWidth: true
        step: 1
        title: "Review"
        subtitle: "Check every structure before you approve"

        PlanBar {
            Layout.fillWidth: true
            counts: review.controller.counts
            barHeight: 10
            legend: true
        }
        Repeater {
            model: review.controller.structures
            ListRow {
                id: structureRow
                required property string status
                required title
                required subtitle
                Layout.fillWidth: true
                tappable: false
                leftPadding: Theme.space2
                leading: StatusIcon {
                    status: structureRow.status
                    size: Theme.iconL
                }
            }
        }
        PlainText {
            Layout.fillWidth: true
            visible: text !== ""
            text: review.controller.openTestsText
            color: Theme.reason
            wrapMode: Text.Wrap
        }
    }
    StepSection {
        Layout.fillWidth: true
        step: 2
        title: "Approve"
        subtitle: review.controller.approveSubtitle

        PillButton {
            visible: review.controller.approved
            kind: "outlined"
            iconName: "history"
            text: review.controller.nextVersionText
            onClicked: review.controller.newVersion()
        }
        PillButton {
            visible: !review.controller.approved
            iconName: "verified"
            text: "Approve report"
            enabled: review.controller.hasStructures && !review.controller.approving
            opacity: enabled ? 1 : Theme.disabledOpacity
            onClicked: review.controller.approve()
        }
        PlainText {
            visible: !review.controller.approved && !review.controller.hasStructures
            text: "Add structures first."
            color: Theme.muted
        }
        // While the job is being approved: the screen holds until it is done or stopped.
        RowLayout {
            Layout.fillWidth: true
            visible: review.controller.approving
            spacing: Theme.space4
            BusyIndicator {
                implicitWidth: Theme.iconM
                implicitHeight: Theme.iconM
                padding: 0
                running: parent.visible
                Accessible.ignored: true
            }
            PlainText {
                Layout.fillWidth: true
                text: "Approving the report…"
                color: Theme.muted
                wrapMode: Text.Wrap
            }
            PillButton {
                kind: "outlined"
                iconName: "close"
                text: "Stop"
                onClicked: review.controller.stopApproving()
            }
        }
    }
    PlainText {
        Layout.fillWidth: true
        text: "Use the print and share buttons under the preview to print or save the PDF. "
              + Theme.disclaimer
        color: Theme.muted
        style: Theme.caption
        wrapMode: Text.Wrap
    }
}
