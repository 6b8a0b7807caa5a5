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
    radius: Theme.radiusL
    color: row.skipped ? Theme.sunken : Theme.surface
    border.width: Theme.hairlineWidth
    border.color: Theme.line

    ColumnLayout {
        id: parts
        width: parent.width
        spacing: 0

        Item {
            Layout.fillWidth: true
            implicitHeight: head.implicitHeight + Theme.space12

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
                    radius: Theme.radiusL
                    color: Theme.ink
                    opacity: tap.pressed ? Theme.pressOpacity : tap.hovered ? Theme.hoverOpacity : 0
                }
                FocusRing {
                    shown: tap.visualFocus
                    cornerRadius: Theme.radiusL
                }
            }
            RowLayout {
                id: head
                x: Theme.space7
                y: Theme.space6
                width: parent.width - Theme.space11
                spacing: Theme.space6
                StatusIcon {
                    status: row.status
                    size: Theme.iconL
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: Theme.space1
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
            Layout.leftMargin: Theme.space6
            Layout.rightMargin: Theme.space6
            Layout.bottomMargin: Theme.space4
            visible: row.showEntries
            spacing: 0
            Rectangle {
                Layout.fillWidth: true
                implicitHeight: Theme.hairlineWidth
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
                    leftPadding: Theme.space5
                    onClicked: row.screen.openEntry(modelData.id)
                }
                // qmllint enable unqualified
            }
            PillButton {
                visible: row.addEntryText !== ""
                Layout.topMargin: Theme.space2
                kind: "text"
                iconName: "add"
                text: row.addEntryText
                onClicked: row.screen.addEntry(row.key)
            }
        }
    }
}
