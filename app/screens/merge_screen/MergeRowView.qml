import QtQuick
import QtQuick.Layouts
import Kestrova

// A row of the merge list: a header of where the items below lie (the job, an area, a
// structure, a test), or one difference with its title, what differs and its two options.
FocusScope {
    id: row

    required property MergeController controller
    required property int index
    required property string key
    required property string kind
    required property string level
    required property string title
    required property string subtitle
    required property string place
    required property string firstText
    required property string firstDetail
    required property string secondText
    required property string secondDetail
    required property int chosen
    required property bool changedOnBoth
    readonly property bool isItem: kind === "item"
    readonly property Item choiceItem: isItem ? choice : null

    implicitHeight: isItem ? card.height + Theme.space4
                           : head.implicitHeight + (level === "test" ? Theme.space4 : Theme.space8)

    Text {
        id: head
        visible: !row.isItem
        y: row.height - height - Theme.space3
        width: parent.width
        leftPadding: row.level === "structure" ? Theme.space4 : row.level === "test" ? Theme.space8 : 0
        text: row.title
        color: row.level === "test" ? Theme.muted : Theme.ink
        font: row.level === "job" || row.level === "area" ? Theme.sectionTitle
              : row.level === "structure" ? Theme.cardTitle : Theme.label
        wrapMode: Text.Wrap
        Accessible.role: Accessible.Heading
        Accessible.name: text
        Accessible.ignored: !visible
    }

    Rectangle {
        id: card
        visible: row.isItem
        width: parent.width
        height: visible ? column.implicitHeight + 2 * Theme.space6 : 0
        radius: Theme.radiusXl
        color: Theme.surface
        border.width: row.changedOnBoth && row.chosen < 0 ? Theme.emphasisWidth : Theme.hairlineWidth
        border.color: row.changedOnBoth && row.chosen < 0 ? Theme.flag : Theme.line

        ColumnLayout {
            id: column
            x: Theme.space6
            y: Theme.space6
            width: parent.width - 2 * x
            spacing: Theme.space3
            PlainText {
                Layout.fillWidth: true
                text: row.title
                style: Theme.itemTitle
                wrapMode: Text.Wrap
                Accessible.ignored: !row.isItem
            }
            PlainText {
                Layout.fillWidth: true
                text: row.subtitle
                color: row.changedOnBoth && row.chosen < 0 ? Theme.flag : Theme.muted
                style: Theme.subtitle
                wrapMode: Text.Wrap
                Accessible.ignored: !row.isItem
            }
            MergeChoice {
                id: choice
                Layout.fillWidth: true
                Layout.topMargin: Theme.space2
                enabled: row.isItem
                name: row.title + ", " + row.place
                firstText: row.firstText
                firstDetail: row.firstDetail
                secondText: row.secondText
                secondDetail: row.secondDetail
                chosen: row.chosen
                onPicked: option => row.controller.choose(row.key, option)
            }
        }
    }
}
