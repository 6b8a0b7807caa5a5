import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Kestrova

// One planned test: its status icon, name, status line and flags, its menu, and the list of
// its entries with the button that adds one. A tap on the head runs the row's tap rule.
Rectangle {
    id: row

    required property StructureScreenController screen
    required property string key
    required property string name
    required property int status
    required property string statusLine
    required property string flagText
    required property bool skipped
    required property bool tappable
    required property var menu
    required property bool showEntries
    required property var entries
    required property string addEntryText

    implicitHeight: parts.implicitHeight
    radius: 14
    color: row.skipped ? "#f2f4f7" : "white"
    border.width: 1
    border.color: Theme.line

    ColumnLayout {
        id: parts
        width: parent.width
        spacing: 0

        Item {
            Layout.fillWidth: true
            implicitHeight: head.implicitHeight + 24

            AbstractButton {
                id: tap
                anchors.fill: parent
                enabled: row.tappable
                hoverEnabled: true
                focusPolicy: row.tappable ? Qt.StrongFocus : Qt.NoFocus
                Accessible.role: row.tappable ? Accessible.Button : Accessible.StaticText
                Accessible.name: row.name
                Accessible.description: row.statusLine
                Accessible.onPressAction: clicked()
                Keys.onReturnPressed: clicked()
                Keys.onEnterPressed: clicked()
                onClicked: row.screen.tapRow(row.key)
                background: Rectangle {
                    radius: 14
                    color: Theme.ink
                    opacity: tap.pressed ? 0.07 : tap.hovered ? 0.03 : 0
                }
                FocusRing {
                    shown: tap.visualFocus
                    cornerRadius: 14
                }
            }
            RowLayout {
                id: head
                x: 14
                y: 12
                width: parent.width - 22
                spacing: 12
                StatusIcon {
                    status: row.status
                    size: 22
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 2
                    Text {
                        Layout.fillWidth: true
                        text: row.name
                        color: Theme.ink
                        font: Theme.itemTitle
                        wrapMode: Text.Wrap
                        // Read as the row's name.
                        Accessible.ignored: true
                    }
                    Text {
                        Layout.fillWidth: true
                        text: row.statusLine
                        color: Theme.muted
                        font: Theme.subtitle
                        wrapMode: Text.Wrap
                        Accessible.ignored: true
                    }
                }
                Tag {
                    visible: row.flagText !== ""
                    text: row.flagText
                    tone: Theme.flag
                }
                MenuButton {
                    visible: row.menu.length > 0
                    entries: row.menu
                    Accessible.name: "More: " + row.name
                    onTriggered: index => row.screen.chooseFromMenu(row.key, index)
                }
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 12
            Layout.rightMargin: 12
            Layout.bottomMargin: 8
            visible: row.showEntries
            spacing: 0
            Rectangle {
                Layout.fillWidth: true
                implicitHeight: 1
                color: Theme.hairline
            }
            Repeater {
                model: row.entries
                // Each line reads the row: Qt 6.4 makes delegates in this file's context but
                // has no way yet to declare that to qmllint.
                // qmllint disable unqualified
                ListRow {
                    required property var modelData
                    Layout.fillWidth: true
                    title: modelData.label
                    iconName: modelData.complete ? "check_circle" : "edit_note"
                    iconColor: modelData.complete ? Theme.done : Theme.accent
                    chevron: true
                    leftPadding: 10
                    onClicked: row.screen.openEntry(modelData.id)
                }
                // qmllint enable unqualified
            }
            PillButton {
                visible: row.addEntryText !== ""
                Layout.topMargin: 4
                kind: "text"
                iconName: "add"
                text: row.addEntryText
                onClicked: row.screen.addEntry(row.key)
            }
        }
    }
}
