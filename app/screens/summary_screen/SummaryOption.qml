import QtQuick
import QtQuick.Layouts
import Kestrova

// One way to make the report: a bordered card with the icon at the left and, at the right,
// the bold title, the description in grey and the action under them.
Rectangle {
    id: option

    required property string iconName
    required property string title
    required property string description
    default property alias action: actionColumn.data

    implicitHeight: row.implicitHeight + 2 * Theme.space8
    radius: Theme.radiusXl
    color: "transparent"
    border.width: Theme.hairlineWidth
    border.color: Theme.line

    RowLayout {
        id: row
        x: Theme.space8
        y: Theme.space8
        width: parent.width - 2 * x
        spacing: Theme.space7
        Rectangle {
            Layout.alignment: Qt.AlignTop
            implicitWidth: 44
            implicitHeight: 44
            radius: Theme.radiusField
            color: Theme.accentSoft
            Icon {
                anchors.centerIn: parent
                width: Theme.iconXl
                height: Theme.iconXl
                name: option.iconName
                color: Theme.accent
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: Theme.space2
            Text {
                Layout.fillWidth: true
                text: option.title
                color: Theme.ink
                font: Theme.cardTitle
                wrapMode: Text.Wrap
                Accessible.role: Accessible.Heading
                Accessible.name: text
            }
            PlainText {
                Layout.fillWidth: true
                text: option.description
                color: Theme.muted
                wrapMode: Text.Wrap
            }
            ColumnLayout {
                id: actionColumn
                Layout.fillWidth: true
                Layout.topMargin: Theme.space4
                spacing: Theme.space4
            }
        }
    }
}
