import QtQuick
import QtQuick.Layouts
import Kestrova

// One entry of a test on one structure: its form in a card titled with the test's name, the
// results and checks under it, and the bar that marks it complete or opens it again. Every
// answer is saved as it is given.
ScreenPage {
    id: page

    required property RecordController controller
    readonly property real columnWidth: Theme.contentWidth(width)
    readonly property real columnX: (width - columnWidth) / 2
    // Where the form's card begins within the list's header.
    property real cardTop: 0

    pageTitle: page.controller.title
    leading: IconButton {
        iconName: "arrow_back"
        tip: "Back"
        onClicked: page.controller.back()
    }
    actions: [
        MenuButton {
            visible: page.controller.found && !page.controller.locked
            entries: ["Rename entry", "Delete entry"]
            onTriggered: index => index === 0 ? page.controller.rename() : page.controller.deleteEntry()
        }
    ]

    PlainText {
        anchors.centerIn: parent
        visible: !page.controller.found
        text: "Test not found"
        color: Theme.muted
        style: Theme.bodyLarge
    }

    RecordFormView {
        id: list
        anchors.fill: parent
        visible: page.controller.found
        form: page.controller.form
        photoSource: page.controller.scope.photos
        blockX: page.columnX + Theme.space10
        blockWidth: page.columnWidth - 2 * Theme.space10
        coveredTop: page.barHeight
        coveredBottom: bottomBar.visible ? bottomBar.height : 0

        // The card behind the form: from the test's title in the header to the end of the
        // last block. It scrolls with the blocks.
        SoftShadow {
            parent: list.contentItem
            z: -1
            target: card
        }
        Rectangle {
            id: card
            parent: list.contentItem
            z: -1
            x: page.columnX
            y: list.headerItem ? list.headerItem.y + page.cardTop : 0
            width: page.columnWidth
            height: Math.max(0, (list.footerItem ? list.footerItem.y + 20 : 0) - y)
            radius: Theme.radiusCard
            color: Theme.glass
            border.width: Theme.hairlineWidth
            border.color: Theme.glassBorder
        }

        // The header and footer read this page's ids: Qt 6.4 makes them in the page's
        // context but has no way yet to declare that to qmllint.
        // qmllint disable unqualified
        header: Column {
            x: page.columnX
            width: page.columnWidth
            topPadding: page.barHeight + Theme.space10

            LockedBanner {
                width: parent.width
                text: page.controller.bannerText
            }
            PlainText {
                width: parent.width
                visible: page.controller.description !== ""
                bottomPadding: Theme.space8
                text: page.controller.description
                color: Theme.muted
                wrapMode: Text.Wrap
            }
            // On a follow-up visit: why there is nothing to compare with, or the button that
            // copies last time's answers into the items still empty.
            RowLayout {
                width: parent.width
                visible: page.controller.form.lastTimeNotice !== ""
                spacing: Theme.space4
                Icon {
                    Layout.alignment: Qt.AlignTop
                    implicitWidth: Theme.iconS
                    implicitHeight: Theme.iconS
                    name: "info_outline"
                    color: Theme.muted
                }
                PlainText {
                    Layout.fillWidth: true
                    bottomPadding: Theme.space8
                    text: page.controller.form.lastTimeNotice
                    color: Theme.muted
                    style: Theme.caption
                    wrapMode: Text.Wrap
                }
            }
            PillButton {
                visible: page.controller.form.canFillFromLastTime
                kind: "tonal"
                iconName: "history"
                text: "Fill empty items from last time"
                onClicked: page.controller.form.fillFromLastTime()
            }
            Item {
                width: parent.width
                visible: page.controller.form.canFillFromLastTime
                implicitHeight: Theme.space8
            }
            Item {
                id: cardHead
                width: parent.width
                implicitHeight: headRow.implicitHeight + Theme.space10 + Theme.space7 + Theme.hairlineWidth + Theme.space3
                Binding {
                    target: page
                    property: "cardTop"
                    value: cardHead.y
                }
                RowLayout {
                    id: headRow
                    x: Theme.space10
                    y: Theme.space10
                    width: parent.width - Theme.space20
                    spacing: Theme.space7
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: Theme.space1
                        Text {
                            Layout.fillWidth: true
                            text: page.controller.testName
                            color: Theme.ink
                            font: Theme.sectionTitle
                            wrapMode: Text.Wrap
                            Accessible.role: Accessible.Heading
                            Accessible.name: text
                        }
                        PlainText {
                            Layout.fillWidth: true
                            text: page.controller.answered
                            color: Theme.muted
                            style: Theme.subtitle
                        }
                    }
                    Tag {
                        visible: page.controller.complete
                        text: "Complete"
                        tone: Theme.done
                    }
                }
                Rectangle {
                    x: Theme.space10
                    y: headRow.y + headRow.height + Theme.space7
                    width: parent.width - Theme.space20
                    height: Theme.hairlineWidth
                    color: Theme.hairline
                }
            }
        }
        footer: Column {
            x: page.columnX
            width: page.columnWidth
            // The card's room under the last block, then the results.
            topPadding: Theme.space10 + Theme.space12
            bottomPadding: (bottomBar.visible ? bottomBar.height : 0) + Theme.space20

            StepSection {
                width: parent.width
                title: "Results and checks"
                subtitle: page.controller.flagged
                ResultsTable {
                    Layout.fillWidth: true
                    results: page.controller.results
                }
            }
        }
        // qmllint enable unqualified
    }

    Rectangle {
        id: bottomBar
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        visible: page.controller.found && !page.controller.locked
        height: barRow.implicitHeight + Theme.space12
        color: Theme.bar

        Rectangle {
            width: parent.width
            height: Theme.hairlineWidth
            color: Theme.hairline
        }
        RowLayout {
            id: barRow
            x: page.columnX
            width: page.columnWidth
            anchors.verticalCenter: parent.verticalCenter
            spacing: Theme.space6
            PlainText {
                Layout.fillWidth: true
                text: "Saved on this device"
                color: Theme.muted
                style: Theme.caption
                elide: Text.ElideRight
            }
            PillButton {
                visible: !page.controller.complete
                iconName: "check"
                text: "Mark complete"
                onClicked: page.controller.markComplete()
            }
            PillButton {
                visible: page.controller.complete
                kind: "outlined"
                iconName: "edit"
                text: "Edit again"
                onClicked: page.controller.editAgain()
            }
        }
    }
}
