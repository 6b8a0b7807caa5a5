import QtQuick
import QtQuick.Layouts
import Kestrova

// A section card: the step's number badge (when there is a step), the title and its
// subtitle, a trailing control at the right; and the body under a hairline.
Item {
    id: section

    property int step: 0
    property string title
    property string subtitle
    property Item trailing
    default property alias body: bodyColumn.data

    implicitHeight: card.implicitHeight + Theme.space4
    implicitWidth: card.implicitWidth

    GlassCard {
        id: card
        width: parent.width
        spacing: Theme.space7

        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.space7
            NumberBadge {
                visible: section.step > 0
                number: section.step
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: Theme.space1
                Text {
                    Layout.fillWidth: true
                    text: section.title
                    color: Theme.ink
                    font: Theme.sectionTitle
                    wrapMode: Text.Wrap
                    Accessible.role: Accessible.Heading
                    Accessible.name: text
                }
                PlainText {
                    Layout.fillWidth: true
                    visible: section.subtitle !== ""
                    text: section.subtitle
                    color: Theme.muted
                    style: Theme.subtitle
                    wrapMode: Text.Wrap
                }
            }
            Item {
                id: trailingHolder
                visible: section.trailing !== null
                implicitWidth: section.trailing ? section.trailing.implicitWidth : 0
                implicitHeight: section.trailing ? section.trailing.implicitHeight : 0
            }
        }
        Rectangle {
            Layout.fillWidth: true
            visible: bodyColumn.children.length > 0
            implicitHeight: Theme.hairlineWidth
            color: Theme.hairline
        }
        ColumnLayout {
            id: bodyColumn
            Layout.fillWidth: true
            visible: children.length > 0
            spacing: Theme.space6
        }
    }
    Binding {
        target: section.trailing
        property: "parent"
        value: trailingHolder
        when: section.trailing !== null
    }
}
