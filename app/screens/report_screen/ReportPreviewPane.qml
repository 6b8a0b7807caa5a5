import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Kestrova

// The PDF preview: the pages, each at most 760 wide, white with a soft shadow on a light grey
// ground; while the document is made, how far it has come; and under them, on white, print,
// share (save a copy, or send by e-mail) and the page format.
Rectangle {
    id: pane

    required property ReportController controller
    readonly property ReportPreview preview: pane.controller.preview
    readonly property bool ready: !pane.preview.loading && pane.preview.error === ""

    color: "#F2F4F7"
    clip: true

    ListView {
        id: pageList
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: actionBar.top
        visible: pane.ready
        model: pane.ready ? pane.preview.pages.pageCount : 0
        spacing: 20
        topMargin: 20
        bottomMargin: 20
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}

        // Each delegate reads the page: Qt 6.4 makes delegates in this file's context but has no
        // way yet to declare that to qmllint.
        // qmllint disable unqualified
        delegate: Item {
            id: slot
            required property int index
            width: pageList.width
            height: sheet.height

            SoftShadow {
                target: sheet
                radius: 2
                blur: 18
                offsetY: 4
            }
            ReportPageItem {
                id: sheet
                x: (slot.width - width) / 2
                width: Math.max(0, Math.min(760, slot.width - 32))
                height: width * pane.preview.pages.pageAspect(slot.index)
                renderer: pane.preview.pages
                page: slot.index
                Accessible.role: Accessible.Graphic
                Accessible.name: "Page " + (slot.index + 1) + " of " + pageList.count
            }
        }
        // qmllint enable unqualified
    }

    ColumnLayout {
        anchors.centerIn: parent
        anchors.verticalCenterOffset: -actionBar.height / 2
        width: Math.min(pane.width - 48, 360)
        visible: pane.preview.loading
        spacing: 12
        BusyIndicator {
            Layout.alignment: Qt.AlignHCenter
            running: parent.visible
            Accessible.name: pane.preview.progressText
        }
        ProgressBar {
            Layout.fillWidth: true
            visible: pane.preview.progress > 0
            value: pane.preview.progress
            Accessible.name: pane.preview.progressText
        }
        PlainText {
            Layout.fillWidth: true
            text: pane.preview.progressText
            color: Theme.muted
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
        }
    }

    ColumnLayout {
        anchors.centerIn: parent
        anchors.verticalCenterOffset: -actionBar.height / 2
        width: Math.min(pane.width - 48, 420)
        visible: pane.preview.error !== ""
        spacing: 8
        Icon {
            Layout.alignment: Qt.AlignHCenter
            implicitWidth: 32
            implicitHeight: 32
            name: "error_outline"
            color: Theme.flag
        }
        PlainText {
            Layout.fillWidth: true
            text: pane.preview.error
            color: Theme.flag
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
        }
    }

    Rectangle {
        id: actionBar
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: bar.implicitHeight + 20
        color: Theme.surface

        Rectangle {
            width: parent.width
            height: 1
            color: Theme.hairline
        }
        RowLayout {
            id: bar
            x: 12
            width: parent.width - 24
            anchors.verticalCenter: parent.verticalCenter
            spacing: 4
            PillButton {
                visible: pane.controller.canPrint
                kind: "text"
                iconName: "print"
                text: "Print"
                enabled: pane.ready
                opacity: enabled ? 1 : 0.4
                onClicked: pane.controller.print()
            }
            // Hands the document on: a copy saved where the user chooses, or an e-mail.
            MenuButton {
                id: share
                iconName: "share"
                tip: "Share"
                entries: pane.controller.shareEntries
                enabled: pane.ready
                opacity: enabled ? 1 : 0.4
                leftPadding: 12
                rightPadding: 12
                topPadding: 10
                bottomPadding: 10
                onTriggered: index => pane.controller.share(index)
                contentItem: Row {
                    spacing: 8
                    Icon {
                        anchors.verticalCenter: parent.verticalCenter
                        width: 18
                        height: 18
                        name: share.iconName
                        color: Theme.accent
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: share.tip
                        font: Theme.label
                        color: Theme.accent
                    }
                }
                background: Rectangle {
                    implicitHeight: 40
                    radius: height / 2
                    color: Theme.accent
                    opacity: share.pressed ? 0.16 : share.hovered ? 0.08 : 0
                }
            }
            Item {
                Layout.fillWidth: true
            }
            SegmentedButtons {
                name: "Page format"
                allowNone: false
                compact: true
                segments: [{ text: "A4", value: "A4" }, { text: "A3", value: "A3" }]
                value: pane.preview.format
                onChosen: value => pane.preview.format = value
            }
        }
    }
}
