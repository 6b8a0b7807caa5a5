import QtQuick
import Kestrova

// A page with a translucent app bar over its body: the body scrolls under the bar, which
// frosts it. The body leaves `barHeight` free at its top.
Item {
    id: page

    property string pageTitle
    // Shown in place of the title text (the projects page shows the brand mark).
    property Component titleContent
    property Item leading
    property alias actions: bar.actions
    property Item floatingButton
    default property alias body: bodyHolder.data
    readonly property real barHeight: bar.height

    Item {
        id: bodyHolder
        anchors.fill: parent
    }

    AppBar {
        id: bar
        width: parent.width
        title: page.pageTitle
        titleContent: page.titleContent
        leading: page.leading
        source: bodyHolder
    }

    Item {
        id: floatingHolder
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 20
        width: childrenRect.width
        height: childrenRect.height
    }
    Binding {
        target: page.floatingButton
        property: "parent"
        value: floatingHolder
        when: page.floatingButton !== null
    }
}
