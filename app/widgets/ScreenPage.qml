import QtQuick
import QtQuick.Controls.Basic
import Kestrova

// A page with a translucent app bar over its body: the body scrolls under the bar, which
// frosts it. The body leaves `barHeight` free at its top.
//
// A page whose first job is typing names its first field (`firstField`): the field takes the
// keyboard as soon as the page is made, so that the first keys typed land there, and once more
// when the page has come in (after the navigation's transition), should the move have taken it.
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
    property Item firstField: null
    // The page's place in the navigation stack (its site page), once it is there.
    readonly property Item stackPage: {
        for (let up = parent; up; up = up.parent) {
            if (up.parent instanceof StackView)
                return up
        }
        return null
    }
    // Whether the page has come in: the stack's current page and done moving; a page shown
    // outside the stack always has.
    readonly property int stackStatus: stackPage ? stackPage.StackView.status : StackView.Active
    readonly property bool inPlace: stackStatus === StackView.Active
    property bool firstFocusGiven: false

    function giveFirstFocus() {
        if (firstFocusGiven || !firstField || !firstField.visible || !firstField.enabled)
            return
        firstField.forceActiveFocus()
        firstFocusGiven = stackPage !== null && inPlace
    }

    onStackStatusChanged: giveFirstFocus()
    onStackPageChanged: giveFirstFocus()
    onFirstFieldChanged: giveFirstFocus()
    Component.onCompleted: giveFirstFocus()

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
        anchors.margins: Theme.space10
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
