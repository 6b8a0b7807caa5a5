import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Kestrova

// A labelled drop-down: the label over a rounded box that shows the current entry (cut with an
// ellipsis when it is too long) and opens the list of `entries` (texts). Choosing one gives
// `activated(index)`; the owner keeps `currentIndex`. Space opens the list, the arrows move in
// it, Enter chooses, Escape closes it.
FocusScope {
    id: dropDown

    property string label
    property var entries: []
    property alias currentIndex: combo.currentIndex
    readonly property string currentText: combo.currentText
    property string helperText
    // The list while it is open.
    readonly property bool listOpen: combo.popup.opened

    signal activated(int index)

    implicitWidth: Theme.fieldWidth
    implicitHeight: layout.implicitHeight

    ColumnLayout {
        id: layout
        width: parent.width
        spacing: Theme.space3

        Text {
            Layout.fillWidth: true
            visible: dropDown.label !== ""
            text: dropDown.label
            color: combo.activeFocus ? Theme.accent : Theme.muted
            font: Theme.captionMedium
            elide: Text.ElideRight
            // Read as the drop-down's name.
            Accessible.ignored: true
        }
        ComboBox {
            id: combo
            Layout.fillWidth: true
            focus: true
            model: dropDown.entries
            font: Theme.body
            leftPadding: Theme.space6
            rightPadding: Theme.space20
            Accessible.name: dropDown.label
            Accessible.description: dropDown.helperText
            // A screen reader's press opens the list, as a click does.
            Accessible.onPressAction: combo.popup.open()
            onActivated: index => dropDown.activated(index)

            contentItem: Text {
                text: combo.displayText
                font: combo.font
                color: combo.enabled ? Theme.ink : Theme.muted
                elide: Text.ElideRight
                verticalAlignment: Text.AlignVCenter
                Accessible.ignored: true
            }
            indicator: Icon {
                x: combo.width - width - Theme.space5
                y: (combo.height - height) / 2
                width: Theme.iconXl
                height: Theme.iconXl
                name: "arrow_drop_down"
                color: Theme.muted
            }
            background: FieldFrame {
                implicitHeight: Theme.fieldHeight
                editable: combo.enabled
                focused: combo.activeFocus
                ringShown: combo.visualFocus
            }
            // Each entry reads the box: Qt 6.4 makes delegates in this file's context but has
            // no way yet to declare that to qmllint.
            // qmllint disable unqualified
            delegate: ItemDelegate {
                id: entry
                required property var modelData
                required property int index
                width: ListView.view ? ListView.view.width : implicitWidth
                text: modelData
                highlighted: combo.highlightedIndex === index
                leftPadding: Theme.space7
                rightPadding: Theme.space7
                Accessible.name: text
                // A screen reader's press picks the entry, as a click does.
                Accessible.onPressAction: entry.clicked()
                contentItem: Text {
                    text: entry.text
                    font: Theme.body
                    color: Theme.ink
                    elide: Text.ElideRight
                    verticalAlignment: Text.AlignVCenter
                    Accessible.ignored: true
                }
                background: Rectangle {
                    implicitHeight: Theme.menuRowHeight
                    radius: Theme.radiusM
                    color: entry.index === combo.currentIndex ? Theme.accentSoft
                         : entry.highlighted ? Qt.rgba(Theme.ink.r, Theme.ink.g, Theme.ink.b, 0.06)
                         : "transparent"
                }
            }
            // qmllint enable unqualified
            popup: Popup {
                y: combo.height + Theme.space2
                width: combo.width
                implicitHeight: Math.min(contentItem.implicitHeight + topPadding + bottomPadding, 320)
                padding: Theme.space3
                contentItem: ListView {
                    clip: true
                    implicitHeight: contentHeight
                    // qmllint disable type
                    model: combo.popup.visible ? combo.delegateModel : null
                    // qmllint enable type
                    currentIndex: combo.highlightedIndex
                    boundsBehavior: Flickable.StopAtBounds
                    ScrollBar.vertical: ScrollBar {}
                }
                background: Rectangle {
                    radius: Theme.radiusL
                    color: Theme.surface
                    border.width: Theme.hairlineWidth
                    border.color: Theme.line
                }
            }
        }
        PlainText {
            Layout.fillWidth: true
            visible: text !== ""
            text: dropDown.helperText
            color: Theme.muted
            style: Theme.caption
            wrapMode: Text.Wrap
        }
    }
}
