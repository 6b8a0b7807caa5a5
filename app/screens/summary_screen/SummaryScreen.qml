import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Kestrova

// The end of a job in four steps: what happened, what was flagged, what is not done, and the
// two ways to make the report; a job that follows an earlier visit has a step more after the
// flags, what changed since that visit.
ScreenPage {
    id: page

    required property SummaryController controller

    pageTitle: "Summary and export"
    leading: IconButton {
        iconName: "arrow_back"
        tip: "Back"
        onClicked: page.controller.back()
    }

    ContentColumn {
        anchors.fill: parent
        topInset: page.barHeight

        StepSection {
            Layout.fillWidth: true
            step: 1
            title: "What happened"

            Flow {
                Layout.fillWidth: true
                spacing: Theme.space5
                SummaryStat {
                    value: String(page.controller.areaCount)
                    caption: "areas"
                }
                SummaryStat {
                    value: String(page.controller.structureCount)
                    caption: "structures"
                }
                SummaryStat {
                    value: page.controller.testsDone
                    caption: "tests done"
                }
                SummaryStat {
                    objectName: "flagsStat"
                    value: String(page.controller.flagCount)
                    caption: "flags"
                    tone: page.controller.flagCount > 0 ? Theme.flag : Theme.accent
                }
                SummaryStat {
                    value: String(page.controller.photoCount)
                    caption: "photos"
                }
            }
            PlanBar {
                Layout.fillWidth: true
                counts: page.controller.counts
                barHeight: 12
                legend: true
            }
        }

        StepSection {
            Layout.fillWidth: true
            step: 2
            title: "Flagged for attention"
            subtitle: page.controller.flagsSubtitle

            RowLayout {
                visible: page.controller.flagCount === 0
                spacing: Theme.space4
                Icon {
                    implicitWidth: Theme.iconL
                    implicitHeight: Theme.iconL
                    name: "check_circle"
                    color: Theme.done
                }
                PlainText {
                    text: "No flags."
                }
            }
            Repeater {
                model: page.controller.flagged
                // Each delegate reads the page: Qt 6.4 makes delegates in this file's context but has no
                // way yet to declare that to qmllint.
                // qmllint disable unqualified
                ListRow {
                    required property string key
                    required title
                    required subtitle
                    Layout.fillWidth: true
                    iconName: "flag"
                    iconColor: Theme.flag
                    chevron: true
                    onClicked: page.controller.openStructure(key)
                }
                // qmllint enable unqualified
            }
        }

        StepSection {
            Layout.fillWidth: true
            visible: page.controller.changesShown
            step: 3
            title: page.controller.changesTitle

            PlainText {
                Layout.fillWidth: true
                visible: text !== ""
                text: page.controller.changesNote
                wrapMode: Text.Wrap
            }
            Repeater {
                model: page.controller.changes
                // Each delegate reads the page: Qt 6.4 makes delegates in this file's context but has no
                // way yet to declare that to qmllint.
                // qmllint disable unqualified
                ColumnLayout {
                    id: changeRow
                    required property int index
                    required property string key
                    required property string heading
                    required property string title
                    required property string subtitle
                    required property string change
                    Layout.fillWidth: true
                    spacing: Theme.space2
                    // The first change of a structure's test names them.
                    PlainText {
                        Layout.fillWidth: true
                        Layout.topMargin: changeRow.index > 0 ? Theme.space4 : 0
                        visible: changeRow.heading !== ""
                        text: changeRow.heading
                        style: Theme.bodyStrong
                        wrapMode: Text.Wrap
                    }
                    ListRow {
                        Layout.fillWidth: true
                        title: changeRow.title
                        subtitle: changeRow.subtitle
                        iconName: changeRow.change === "newFlag" ? "flag"
                                : changeRow.change === "cleared" ? "check_circle" : "edit_note"
                        iconColor: changeRow.change === "newFlag" ? Theme.flag
                                 : changeRow.change === "cleared" ? Theme.done : Theme.muted
                        chevron: true
                        onClicked: page.controller.openStructure(changeRow.key)
                    }
                }
                // qmllint enable unqualified
            }
        }

        StepSection {
            Layout.fillWidth: true
            step: page.controller.changesShown ? 4 : 3
            title: "Not done"
            subtitle: page.controller.notDoneSubtitle

            Repeater {
                model: page.controller.openTests
                // Each delegate reads the page: Qt 6.4 makes delegates in this file's context but has no
                // way yet to declare that to qmllint.
                // qmllint disable unqualified
                ListRow {
                    id: openRow
                    required property string key
                    required property string status
                    required title
                    required subtitle
                    Layout.fillWidth: true
                    leading: StatusIcon {
                        status: openRow.status
                        size: Theme.iconM
                    }
                    chevron: true
                    onClicked: page.controller.openStructure(key)
                }
                // qmllint enable unqualified
            }
        }

        StepSection {
            Layout.fillWidth: true
            step: page.controller.changesShown ? 5 : 4
            title: "Make the report"
            subtitle: "Pick either, or both"

            SummaryOption {
                Layout.fillWidth: true
                iconName: "folder_zip"
                title: "Zip for any AI chat"
                description: "One zip with every photo (in folders by area and structure), a "
                             + "plain-text summary, the full data, and instructions telling the AI "
                             + "how to draft your report. Also a full backup you can open again "
                             + "here with \"Open from zip\"."

                Item {
                    implicitWidth: exportButton.implicitWidth
                    implicitHeight: exportButton.implicitHeight
                    PillButton {
                        id: exportButton
                        text: "Export zip"
                        iconName: page.controller.busy ? "" : "share"
                        // The spinner takes the icon's place.
                        leftPadding: page.controller.busy ? 46 : Theme.space10
                        enabled: !page.controller.busy
                        opacity: enabled ? 1 : 0.6
                        onClicked: page.controller.exportZip()
                    }
                    BusyIndicator {
                        x: Theme.space10
                        anchors.verticalCenter: exportButton.verticalCenter
                        width: Theme.iconS
                        height: Theme.iconS
                        padding: 0
                        visible: page.controller.busy
                        running: visible
                        Accessible.name: "Exporting"
                    }
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    visible: page.controller.making
                    spacing: Theme.space2
                    ProgressBar {
                        Layout.fillWidth: true
                        value: page.controller.exportFraction
                        Accessible.name: page.controller.exportText
                    }
                    PlainText {
                        Layout.fillWidth: true
                        text: page.controller.exportText
                        color: Theme.muted
                        style: Theme.caption
                    }
                    PlainText {
                        Layout.fillWidth: true
                        visible: text !== ""
                        text: page.controller.exportPhoto
                        color: Theme.muted
                        style: Theme.caption
                        elide: Text.ElideMiddle
                    }
                    PillButton {
                        text: "Stop export"
                        kind: "text"
                        iconName: "close"
                        onClicked: page.controller.stopExport()
                    }
                }
            }
            SummaryOption {
                Layout.fillWidth: true
                iconName: "description"
                title: "Report made by the app"
                description: "A PDF report with summary table, findings per structure, photos, "
                             + "and a sign-off you approve and lock."

                PillButton {
                    text: "Review report"
                    iconName: "picture_as_pdf"
                    onClicked: page.controller.reviewReport()
                }
            }
            PillButton {
                Layout.alignment: Qt.AlignLeft
                text: "Copy summary as text"
                kind: "text"
                iconName: "content_copy"
                onClicked: page.controller.copySummary()
            }
        }

        PlainText {
            Layout.fillWidth: true
            text: Theme.disclaimer
            color: Theme.muted
            style: Theme.caption
            wrapMode: Text.Wrap
        }
    }
}
