import QtQuick
import QtQuick.Layouts
import Kestrova

// One test of the plan: the three-state tick, the name with its description and structure
// count, and the toggle that shows its structures. Rows after the first have a thin divider.
CardSlice {
    id: row

    required property PlanScreenController controller
    required property string templateId
    required property string name
    required property string description
    required property string countLine
    required property int tick
    required property bool openable
    required property bool open
    required property bool editable

    topPadding: cardTop ? -Theme.space4 : 0
    bottomPadding: cardBottom ? -Theme.space4 : 0

    Rectangle {
        Layout.fillWidth: true
        visible: !row.cardTop
        implicitHeight: Theme.hairlineWidth
        color: Theme.hairline
    }
    RowLayout {
        Layout.fillWidth: true
        Layout.topMargin: Theme.space2
        Layout.bottomMargin: Theme.space2
        spacing: Theme.space4
        // The controller decides the next state: a tick plans for all, or takes off.
        TickBox {
            Layout.alignment: Qt.AlignTop
            checked: row.tick === Qt.Checked
            partial: row.tick === Qt.PartiallyChecked
            enabled: row.editable
            Accessible.name: row.name
            // How far the test is planned, read with the tick.
            Accessible.description: row.countLine
            onActivated: row.controller.tapTick(row.templateId)
        }
        ColumnLayout {
            Layout.fillWidth: true
            Layout.topMargin: Theme.space4
            spacing: Theme.space1
            Text {
                Layout.fillWidth: true
                text: row.name
                color: Theme.ink
                font: Theme.itemTitle
                wrapMode: Text.Wrap
                // Read as the tick's name.
                Accessible.ignored: true
            }
            PlainText {
                Layout.fillWidth: true
                visible: text !== ""
                text: row.description
                color: Theme.muted
                style: Theme.subtitle
                wrapMode: Text.Wrap
            }
            PlainText {
                Layout.fillWidth: true
                visible: text !== ""
                text: row.countLine
                color: Theme.muted
                style: Theme.subtitle
            }
        }
        IconButton {
            Layout.alignment: Qt.AlignTop
            visible: row.openable
            iconName: row.open ? "keyboard_arrow_up" : "keyboard_arrow_down"
            tip: (row.open ? "Hide structures for " : "Choose structures for ") + row.name
            onClicked: row.controller.toggleOpen(row.templateId)
        }
    }
}
