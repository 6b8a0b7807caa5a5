import QtQuick
import QtQuick.Controls.Basic
import Kestrova

// A page of one list under its app bar, with the way back (`back`): the rows stand in a
// column `columnWidth` wide, centred at `columnX`, at most `maxWidth`. The list makes only the
// rows in view.
ScreenPage {
    id: page

    property alias model: list.model
    property alias header: list.header
    property alias delegate: list.delegate
    property alias footer: list.footer
    property real maxWidth: Theme.readingWidth
    readonly property real columnWidth: Theme.contentWidth(list.width, maxWidth)
    readonly property real columnX: (list.width - columnWidth) / 2
    readonly property ListView list: list

    signal back

    leading: IconButton {
        iconName: "arrow_back"
        tip: "Back"
        onClicked: page.back()
    }

    ListView {
        id: list
        anchors.fill: parent
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}
    }
}
