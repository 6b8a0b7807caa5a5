import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Kestrova

// A vertically scrolling page whose children form one centred column, as wide as the page
// allows but never wider than `maxWidth`, with room at the bottom so that a floating button
// never covers the last child. Children stretch with Layout.fillWidth.
Flickable {
    id: flick

    property real maxWidth: Theme.readingWidth
    // Room at the top for the app bar the page scrolls under.
    property real topInset: Theme.appBarHeight
    readonly property real columnWidth: Theme.contentWidth(width, maxWidth)
    default property alias content: column.data

    clip: true
    contentWidth: width
    contentHeight: column.y + column.implicitHeight + Theme.floatingButtonRoom
    boundsBehavior: Flickable.StopAtBounds
    ScrollBar.vertical: ScrollBar {}

    ColumnLayout {
        id: column
        x: (flick.width - width) / 2
        y: flick.topInset + Theme.space10
        width: flick.columnWidth
        spacing: Theme.space8
    }
}
