import QtQuick
import Kestrova

// A left-aligned app bar: frosted translucent white, flat, a hairline at its bottom.
Item {
    id: bar

    property string title
    property Component titleContent
    property Item leading
    property Item source
    property alias actions: actionRow.data

    height: Theme.appBarHeight

    FrostedFlexibleSpace {
        anchors.fill: parent
        source: bar.source
    }

    Item {
        id: leadingHolder
        anchors.left: parent.left
        anchors.leftMargin: bar.leading ? Theme.space4 : 0
        anchors.verticalCenter: parent.verticalCenter
        width: bar.leading ? bar.leading.width : 0
        height: bar.leading ? bar.leading.height : 0
    }
    Binding {
        target: bar.leading
        property: "parent"
        value: leadingHolder
        when: bar.leading !== null
    }

    Item {
        anchors.left: leadingHolder.right
        anchors.leftMargin: bar.leading ? Theme.space4 : Theme.space10
        anchors.right: actionRow.left
        anchors.rightMargin: Theme.space6
        anchors.verticalCenter: parent.verticalCenter
        height: titleText.visible ? titleText.implicitHeight : titleLoader.height

        Text {
            id: titleText
            width: parent.width
            visible: bar.titleContent === null
            text: bar.title
            color: Theme.ink
            elide: Text.ElideRight
            font: Theme.headline
            Accessible.role: Accessible.Heading
            Accessible.name: text
        }
        Loader {
            id: titleLoader
            width: parent.width
            sourceComponent: bar.titleContent
        }
    }

    Row {
        id: actionRow
        anchors.right: parent.right
        anchors.rightMargin: Theme.space4
        anchors.verticalCenter: parent.verticalCenter
        spacing: Theme.space2
    }

    Rectangle {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: Theme.hairlineWidth
        color: Theme.hairline
    }
}
