import QtQuick
import QtQuick.Controls.Basic
import Kestrova

// An icon button (three dots unless told) that opens a menu of `entries`: texts, or maps of
// text and enabled. Choosing one gives `triggered(index)`. Enter or Space opens the menu, the
// arrows move in it, Enter or Space chooses, Escape closes it. `tip` names the button ("More").
IconButton {
    id: button

    property var entries: []
    readonly property Menu menu: popupMenu
    readonly property bool menuOpen: popupMenu.opened

    // Whether the menu was opened from the keyboard: its first entry then takes the focus.
    property bool fromKeyboard: false

    signal triggered(int index)

    function openMenu(byKeyboard: bool) {
        fromKeyboard = byKeyboard
        popupMenu.open()
    }

    iconName: "more_vert"
    tip: "More"
    Keys.onReturnPressed: openMenu(true)
    Keys.onEnterPressed: openMenu(true)
    // Space clicks too, while the button shows the keyboard's focus.
    onClicked: openMenu(visualFocus)

    Menu {
        id: popupMenu
        x: button.width - width
        y: button.height
        padding: Theme.space3
        onOpened: {
            if (button.fromKeyboard)
                currentIndex = 0
        }
        // The keyboard's place goes back to the button, unless a dialog the entry opened has
        // taken it.
        onClosed: {
            const focused = button.Window.activeFocusItem
            if (focused === null || focused === button.Window.contentItem)
                button.forceActiveFocus(Qt.TabFocusReason)
        }

        background: Rectangle {
            implicitWidth: Theme.menuWidth
            radius: Theme.radiusL
            color: Theme.surface
            border.width: Theme.hairlineWidth
            border.color: Theme.line
        }

        Repeater {
            model: button.entries
            // Each entry reads the button and the menu: Qt 6.4 makes delegates in this file's
            // context but has no way yet to declare that to qmllint.
            // qmllint disable unqualified
            delegate: MenuItem {
                id: entry
                required property var modelData
                required property int index
                text: typeof modelData === "string" ? modelData : modelData.text
                enabled: typeof modelData === "string" || modelData.enabled !== false
                leftPadding: Theme.space7
                rightPadding: Theme.space7
                Accessible.name: text
                // A screen reader's press and the keyboard choose as a click does: the menu
                // closes, then the choice is passed on.
                Accessible.onPressAction: entry.choose()
                Keys.onReturnPressed: entry.choose()
                Keys.onEnterPressed: entry.choose()
                onTriggered: button.triggered(index)

                function choose() {
                    if (!entry.enabled)
                        return
                    popupMenu.close()
                    button.triggered(entry.index)
                }
                contentItem: Text {
                    text: entry.text
                    font: Theme.body
                    color: entry.enabled ? Theme.ink : Theme.skipped
                    elide: Text.ElideRight
                    verticalAlignment: Text.AlignVCenter
                    Accessible.ignored: true
                }
                background: Rectangle {
                    implicitHeight: Theme.menuRowHeight
                    radius: Theme.radiusM
                    color: Theme.ink
                    opacity: entry.highlighted ? Theme.pressOpacity : 0
                }
                // Within the entry: the menu's list clips what lies outside it.
                FocusRing {
                    shown: entry.visualFocus
                    cornerRadius: Theme.radiusM
                    inset: Theme.focusRingGap + Theme.focusRingWidth
                }
            }
            // qmllint enable unqualified
        }
    }
}
