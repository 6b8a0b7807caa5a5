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

    color: Theme.sunken
    clip: true

    ListView {
        id: pageList
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: actionBar.top
        visible: pane.ready
        model: pane.ready ? pane.preview.pages.pageCount : 0
        spacing: Theme.space10
        topMargin: Theme.space10
        bottomMargin: Theme.space10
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
                radius: Theme.radiusXs
                blur: 18
                offsetY: 4
            }
            ReportPageItem {
                id: sheet
                x: (slot.width - width) / 2
                width: Math.max(0, Theme.contentWidth(slot.width))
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
        width: Math.min(pane.width - 2 * Theme.space12, 360)
        visible: pane.preview.loading
        spacing: Theme.space6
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
        width: Math.min(pane.width - 2 * Theme.space12, 420)
        visible: pane.preview.error !== ""
        spacing: Theme.space4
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
        height: bar.implicitHeight + Theme.space10
        color: Theme.surface

        Rectangle {
            width: parent.width
            height: Theme.hairlineWidth
            color: Theme.hairline
        }
        RowLayout {
            id: bar
            x: Theme.space6
            width: parent.width - Theme.space12
            anchors.verticalCenter: parent.verticalCenter
            spacing: Theme.space2
            PillButton {
                visible: pane.controller.canPrint
                kind: "text"
                iconName: "print"
                text: "Print"
                enabled: pane.ready
                opacity: enabled ? 1 : Theme.disabledOpacity
                onClicked: pane.controller.print()
            }
            // Hands the document on: a copy saved where the user chooses, or an e-mail.
            MenuButton {
                id: share
                iconName: "share"
                tip: "Share"
                entries: pane.controller.shareEntries
                enabled: pane.ready
                opacity: enabled ? 1 : Theme.disabledOpacity
                leftPadding: Theme.space6
                rightPadding: Theme.space6
                topPadding: Theme.space5
                bottomPadding: Theme.space5
                onTriggered: index => pane.controller.share(index)
                contentItem: Row {
                    spacing: Theme.space4
                    Icon {
                        anchors.verticalCenter: parent.verticalCenter
                        width: Theme.iconS
                        height: Theme.iconS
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
                    implicitHeight: Theme.controlHeight
                    radius: height / 2
                    color: Theme.accent
                    opacity: share.pressed ? Theme.buttonPressOpacity : share.hovered ? Theme.buttonHoverOpacity : 0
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
