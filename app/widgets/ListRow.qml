import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Kestrova

// A row of a list: in front an icon (`iconName`) or any item (`leading`), the title and under
// it the subtitle (up to two lines), then the `trailing` items and, with `chevron`, a chevron.
// When `tappable` the whole row is a button named by its title and described by its subtitle
// (`clicked`, by a tap, Space or Enter); otherwise its texts are only read.
FocusScope {
    id: row

    property string title
    property string subtitle
    property string iconName
    property color iconColor: Theme.muted
    property Item leading
    default property alias trailing: trailingRow.data
    property bool chevron: false
    property bool tappable: true
    property real leftPadding: Theme.space8
    property real rightPadding: Theme.space6
    readonly property bool pressed: tap.pressed

    signal clicked

    implicitWidth: content.implicitWidth + leftPadding + rightPadding
    implicitHeight: Math.max(content.implicitHeight + Theme.space10, 48)

    // Under the texts, which let taps through to it; trailing controls take their own.
    AbstractButton {
        id: tap
        anchors.fill: parent
        visible: row.tappable
        enabled: row.tappable
        focus: true
        hoverEnabled: true
        text: row.title
        Accessible.name: row.title
        Accessible.description: row.subtitle
        Accessible.onPressAction: row.clicked()
        Keys.onReturnPressed: row.clicked()
        Keys.onEnterPressed: row.clicked()
        onClicked: row.clicked()
        background: Rectangle {
            radius: Theme.radiusL
            color: Theme.ink
            opacity: tap.pressed ? Theme.pressOpacity : tap.hovered ? Theme.hoverOpacity : 0
        }
        // Within the row's edge: rows fill lists and sheets that clip what lies outside.
        FocusRing {
            shown: tap.visualFocus
            cornerRadius: Theme.radiusL
            inset: Theme.focusRingGap + Theme.focusRingWidth
        }
    }
    RowLayout {
        id: content
        anchors.fill: parent
        anchors.leftMargin: row.leftPadding
        anchors.rightMargin: row.rightPadding
        spacing: Theme.space8
        Icon {
            visible: row.iconName !== "" && row.leading === null
            implicitWidth: Theme.iconXl
            implicitHeight: Theme.iconXl
            name: row.iconName
            color: row.iconColor
        }
        Item {
            id: leadingHolder
            visible: row.leading !== null
            implicitWidth: row.leading ? Math.max(row.leading.implicitWidth, row.leading.width) : 0
            implicitHeight: row.leading ? Math.max(row.leading.implicitHeight, row.leading.height) : 0
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: Theme.space1
            PlainText {
                Layout.fillWidth: true
                text: row.title
                color: row.enabled ? Theme.ink : Theme.muted
                style: Theme.itemTitle
                elide: Text.ElideRight
                // A tappable row reads it as its name.
                Accessible.ignored: row.tappable
            }
            PlainText {
                Layout.fillWidth: true
                visible: text !== ""
                text: row.subtitle
                color: Theme.muted
                style: Theme.subtitle
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
                Accessible.ignored: row.tappable
            }
        }
        Row {
            id: trailingRow
            visible: children.length > 0
            spacing: Theme.space4
        }
        Icon {
            visible: row.chevron
            implicitWidth: Theme.iconL
            implicitHeight: Theme.iconL
            name: "chevron_right"
            color: Theme.muted
        }
    }
    Binding {
        target: row.leading
        property: "parent"
        value: leadingHolder
        when: row.leading !== null
    }
}
