import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import QtQuick.Layouts
import Kestrova

// The frame of every dialog and sheet. A dialog is modal and centred, as wide as it asks
// (`preferredWidth`) but never wider than the window less a margin, headed by its title, with
// its content in a column that scrolls when the window is short, and a button row: "Cancel"
// and the confirming button (`confirmText`, enabled by `confirmEnabled`), with room before them
// for one more action (`extraText`); `cancelShown: false` leaves "Cancel" out. A sheet
// (`sheet: true`) rises from the bottom of the window, at most 80% of its height, and has no
// button row: its content answers with `finish`.
//
// `finished(answer)` is emitted once: with `confirmValue` when the dialog is confirmed (the
// button, or Enter in a single-line field), with `dismissValue` for "Cancel", Escape or a
// click outside. `initialFocus` takes the focus when the dialog opens.
Dialog {
    id: shell

    property real preferredWidth: Theme.dialogWidth
    property bool sheet: false
    property string confirmText: "OK"
    property bool confirmEnabled: true
    property var confirmValue: true
    property var dismissValue: null
    property Item initialFocus: null
    // One more action, before "Cancel" (none while `extraText` is empty): a text button in
    // `extraTone` that answers `extraValue`.
    property string extraText
    property color extraTone: Theme.accent
    property var extraValue: null
    property bool cancelShown: true
    readonly property Item confirmButton: confirmButton
    // Whether the answer has been given.
    property bool answered: false
    // The content: a column whose children stretch with Layout.fillWidth.
    default property alias content: column.data
    // The content's scrolling area.
    readonly property Flickable scrollArea: scroller
    // The window's margin around a dialog.
    readonly property real margin: Theme.space12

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
            scroller.contentY = Math.max(0, top - Theme.space4)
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
    padding: Theme.space12
    topPadding: Theme.space8
    bottomPadding: sheet ? Theme.space8 : Theme.space4
    leftPadding: sheet ? 0 : Theme.space12
    rightPadding: sheet ? 0 : Theme.space12
    spacing: 0
    onOpened: {
        if (initialFocus)
            initialFocus.forceActiveFocus()
    }
    onClosed: dismiss()

    T.Overlay.modal: Rectangle {
        color: Theme.scrim
    }
    background: Rectangle {
        radius: Theme.radiusCard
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
        topPadding: shell.sheet ? Theme.space5 : Theme.space11
        spacing: shell.sheet ? Theme.space7 : 0
        Rectangle {
            visible: shell.sheet
            anchors.horizontalCenter: parent.horizontalCenter
            width: 32
            height: 4
            radius: Theme.radiusXs
            color: Theme.line
        }
        Text {
            x: Theme.space12
            width: shell.width - 2 * x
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
            spacing: Theme.space6
        }
    }
    footer: Item {
        visible: !shell.sheet
        implicitHeight: shell.sheet ? 0 : buttons.implicitHeight + Theme.space10
        implicitWidth: buttons.implicitWidth + Theme.space20

        Row {
            id: buttons
            anchors.right: parent.right
            anchors.rightMargin: Theme.space10
            anchors.top: parent.top
            anchors.topMargin: Theme.space2
            spacing: Theme.space4
            PillButton {
                visible: shell.extraText !== ""
                text: shell.extraText
                kind: "text"
                tone: shell.extraTone
                Keys.onReturnPressed: clicked()
                Keys.onEnterPressed: clicked()
                onClicked: shell.finish(shell.extraValue)
            }
            PillButton {
                visible: shell.cancelShown
                text: "Cancel"
                kind: "text"
                Keys.onReturnPressed: clicked()
                Keys.onEnterPressed: clicked()
                onClicked: shell.dismiss()
            }
            PillButton {
                id: confirmButton
                text: shell.confirmText
                enabled: shell.confirmEnabled
                opacity: enabled ? 1 : Theme.disabledOpacity
                Keys.onReturnPressed: clicked()
                Keys.onEnterPressed: clicked()
                onClicked: shell.confirm()
            }
        }
    }
}
