import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts

// A vertically scrolling page whose children form one centred column, as wide as the page
// allows but never wider than `maxWidth`, with room at the bottom so that a floating button
// never covers the last child. Children stretch with Layout.fillWidth.
Flickable {
    id: flick

    property real maxWidth: 760
    // Room at the top for the app bar the page scrolls under.
    property real topInset: 64
    readonly property real columnWidth: Math.min(width - 32, maxWidth)
    default property alias content: column.data

    clip: true
    contentWidth: width
    contentHeight: column.y + column.implicitHeight + 96
    boundsBehavior: Flickable.StopAtBounds
    ScrollBar.vertical: ScrollBar {}

    ColumnLayout {
        id: column
        x: (flick.width - width) / 2
        y: flick.topInset + 20
        width: flick.columnWidth
        spacing: 16
    }
}
