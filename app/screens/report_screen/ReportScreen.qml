import QtQuick
import QtQuick.Controls.Basic
import Kestrova

// The review of the report and its preview: side by side in a window at least 900 wide
// (the review 380 wide, a thin divider, the preview in the rest), otherwise as two tabs.
ScreenPage {
    id: page

    required property ReportController controller
    readonly property bool split: page.controller.sideBySide(page.width)
    readonly property real bodyTop: page.split ? page.barHeight : tabs.y + tabs.height

    pageTitle: page.controller.title
    leading: IconButton {
        iconName: "arrow_back"
        tip: "Back"
        onClicked: page.controller.back()
    }

    Item {
        anchors.fill: parent

        ReportReviewColumn {
            x: 0
            y: page.split ? 0 : page.bodyTop
            width: page.split ? 380 : parent.width
            height: parent.height - y
            topInset: page.split ? page.barHeight : 0
            visible: page.split || tabs.currentIndex === 0
            controller: page.controller
        }
        Rectangle {
            visible: page.split
            x: 380
            y: page.barHeight
            width: Theme.hairlineWidth
            height: parent.height - y
            color: Theme.hairline
        }
        ReportPreviewPane {
            x: page.split ? 381 : 0
            y: page.bodyTop
            width: parent.width - x
            height: parent.height - y
            visible: page.split || tabs.currentIndex === 1
            controller: page.controller
        }
        TabBar {
            id: tabs
            y: page.barHeight
            width: parent.width
            visible: !page.split
            height: visible ? implicitHeight : 0
            background: Rectangle {
                color: Theme.bar
                Rectangle {
                    anchors.bottom: parent.bottom
                    width: parent.width
                    height: Theme.hairlineWidth
                    color: Theme.hairline
                }
            }
            Repeater {
                model: ["Review and approve", "Preview PDF"]
                // Each delegate reads the page: Qt 6.4 makes delegates in this file's context but has no
                // way yet to declare that to qmllint.
                // qmllint disable unqualified
                TabButton {
                    id: tab
                    required property string modelData
                    required property int index
                    text: modelData
                    font: Theme.label
                    Accessible.name: text
                    Accessible.onPressAction: tabs.currentIndex = index
                    contentItem: Text {
                        text: tab.text
                        font: tab.font
                        color: tab.checked ? Theme.accent : Theme.muted
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        elide: Text.ElideRight
                        Accessible.ignored: true
                    }
                    background: Item {
                        implicitHeight: 44
                        FocusRing {
                            shown: tab.visualFocus
                            inset: Theme.focusRingGap + Theme.focusRingWidth
                        }
                        Rectangle {
                            anchors.bottom: parent.bottom
                            anchors.horizontalCenter: parent.horizontalCenter
                            width: parent.width - Theme.space12
                            height: Theme.markerWidth
                            radius: height / 2
                            color: Theme.accent
                            visible: tab.checked
                        }
                    }
                }
                // qmllint enable unqualified
            }
        }
    }
}
