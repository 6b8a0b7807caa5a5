import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import QtQuick.Layouts
import Kestrova

// The frame of every dialog and sheet. A dialog is modal and centred, as wide as it asks
// (`preferredWidth`) but never wider than the window less a margin, headed by its title, with
// its content in a column that scrolls when the window is short, and a button row: "Cancel"
// and the confirming button (`confirmText`, enabled by `confirmEnabled`). A sheet
// (`sheet: true`) rises from the bottom of the window, at most 80% of its height, and has no
// button row: its content answers with `finish`.
//
// `finished(answer)` is emitted once: with `confirmValue` when the dialog is confirmed (the
// button, or Enter in a single-line field), with `dismissValue` for "Cancel", Escape or a
// click outside. `initialFocus` takes the focus when the dialog opens.
Dialog {
    id: shell

    property real preferredWidth: 420
    property bool sheet: false
    property string confirmText: "OK"
    property bool confirmEnabled: true
    property var confirmValue: true
    property var dismissValue: null
    property Item initialFocus: null
    // Whether the answer has been given.
    property bool answered: false
    // The content: a column whose children stretch with Layout.fillWidth.
    default property alias content: column.data
    // The content's scrolling area.
    readonly property Flickable scrollArea: scroller
    // The window's margin around a dialog.
    readonly property real margin: 24

    signal finished(var answer)

    // Gives the answer and closes; only the first answer counts.
    function finish(answer: var) {
        if (answered)
            return
        answered = true
        finished(answer)
        close()
    }
    function confirm() {
        if (confirmEnabled)
            finish(confirmValue)
    }
    function dismiss() {
        finish(dismissValue)
    }
    // Enter confirms from a single-line text field; elsewhere the key is left to others.
    function returnPressed(event: KeyEvent) {
        if (scroller.focused instanceof TextInput) {
            event.accepted = true
            confirm()
        } else {
            event.accepted = false
        }
    }
    // Scrolls the content so that a child that took the focus is in view.
    function reveal(item: Item) {
        let up = item
        while (up && up !== column)
            up = up.parent
        if (!up || scroller.height <= 0)
            return
        const top = item.mapToItem(column, 0, 0).y
        const bottom = top + item.height
        if (top < scroller.contentY)
            scroller.contentY = Math.max(0, top - 8)
        else if (bottom > scroller.contentY + scroller.height)
            scroller.contentY = Math.min(scroller.contentHeight - scroller.height, bottom - scroller.height + 8)
    }

    parent: T.Overlay.overlay
    modal: true
    focus: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    width: Math.min(sheet ? 560 : preferredWidth, parent ? parent.width - (sheet ? 0 : 2 * margin) : preferredWidth)
    height: Math.min(implicitHeight, parent ? (sheet ? parent.height * 0.8 : parent.height - 2 * margin) : implicitHeight)
    x: parent ? (parent.width - width) / 2 : 0
    y: parent ? (sheet ? parent.height - height : (parent.height - height) / 2) : 0
    padding: 24
    topPadding: 16
    bottomPadding: sheet ? 16 : 8
    leftPadding: sheet ? 0 : 24
    rightPadding: sheet ? 0 : 24
    spacing: 0
    onOpened: {
        if (initialFocus)
            initialFocus.forceActiveFocus()
    }
    onClosed: dismiss()

    T.Overlay.modal: Rectangle {
        color: "#52141a22"
    }
    background: Rectangle {
        radius: 22
        color: Theme.surface
        // A sheet's lower corners are square: it stands on the window's edge.
        Rectangle {
            visible: shell.sheet
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            height: parent.radius
            color: parent.color
        }
    }
    header: Column {
        topPadding: shell.sheet ? 10 : 22
        spacing: shell.sheet ? 14 : 0
        Rectangle {
            visible: shell.sheet
            anchors.horizontalCenter: parent.horizontalCenter
            width: 32
            height: 4
            radius: 2
            color: Theme.line
        }
        Text {
            x: 24
            width: shell.width - 48
            text: shell.title
            color: Theme.ink
            font: shell.sheet ? Theme.sectionTitle : Theme.title
            wrapMode: Text.Wrap
            maximumLineCount: 3
            elide: Text.ElideRight
            Accessible.role: Accessible.Heading
            Accessible.name: text
        }
    }
    // The one item of the popup's content, which sizes the popup to it.
    Flickable {
        id: scroller

        anchors.fill: parent
        readonly property Item focused: Window.activeFocusItem

        implicitHeight: column.implicitHeight
        implicitWidth: column.implicitWidth
        contentWidth: width
        contentHeight: column.implicitHeight
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {
            policy: scroller.contentHeight > scroller.height ? ScrollBar.AlwaysOn : ScrollBar.AsNeeded
        }
        onFocusedChanged: {
            if (focused)
                shell.reveal(focused)
        }
        Keys.onReturnPressed: event => shell.returnPressed(event)
        Keys.onEnterPressed: event => shell.returnPressed(event)

        ColumnLayout {
            id: column
            width: scroller.width
            spacing: 12
        }
    }
    footer: Item {
        visible: !shell.sheet
        implicitHeight: shell.sheet ? 0 : buttons.implicitHeight + 20
        implicitWidth: buttons.implicitWidth + 40

        Row {
            id: buttons
            anchors.right: parent.right
            anchors.rightMargin: 20
            anchors.top: parent.top
            anchors.topMargin: 4
            spacing: 8
            PillButton {
                text: "Cancel"
                kind: "text"
                Keys.onReturnPressed: clicked()
                Keys.onEnterPressed: clicked()
                onClicked: shell.dismiss()
            }
            PillButton {
                text: shell.confirmText
                enabled: shell.confirmEnabled
                opacity: enabled ? 1 : 0.4
                Keys.onReturnPressed: clicked()
                Keys.onEnterPressed: clicked()
                onClicked: shell.confirm()
            }
        }
    }
}
