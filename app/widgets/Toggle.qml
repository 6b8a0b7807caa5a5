import QtQuick
import Kestrova

// Whatever is on or off, or chosen or not: the one way all of them work. A tap, Space or
// Enter while it has the keyboard, and a screen reader's press or toggle each call
// `activate()` once, which asks the owner by `activated()`. `checked` is the owner's model,
// bound in, and nothing here ever sets it: what the control shows and what screen readers
// read is always what the model holds. Each kind gives its role (check box, radio button,
// page tab) and draws itself over this.
//
// It is a plain item rather than one of Qt's buttons: those change their own state on a
// screen reader's toggle, and put their own role in place of the one given.
Item {
    id: toggle

    property bool checked: false
    // Read as neither on nor off: a tick that holds for only some.
    property bool partial: false
    // Whether Tab stops here; a set that takes the keyboard as one (the segments) works its
    // members from its own keys.
    property bool takesFocus: true
    // The focus ring: shown while the keyboard brought the focus here, round the corners.
    property bool ringShown: KeyboardFocus.active
    property real ringRadius: height / 2
    // How far inside the edge the ring is drawn, where there is no room round it.
    property real ringInset: 0
    readonly property bool pressed: tap.pressed
    readonly property bool hovered: hover.hovered

    signal activated

    function activate() {
        if (enabled)
            activated()
    }

    activeFocusOnTab: takesFocus && enabled
    Accessible.focusable: takesFocus
    Accessible.checkable: true
    Accessible.checked: checked
    Accessible.checkStateMixed: partial
    Accessible.onPressAction: toggle.activate()
    Accessible.onToggleAction: toggle.activate()
    Keys.onPressed: event => {
        if (event.key === Qt.Key_Space || event.key === Qt.Key_Return || event.key === Qt.Key_Enter) {
            if (!event.isAutoRepeat)
                toggle.activate()
            event.accepted = true
        }
    }

    TapHandler {
        id: tap
        onTapped: toggle.activate()
    }
    HoverHandler {
        id: hover
    }
    FocusRing {
        shown: toggle.ringShown
        cornerRadius: toggle.ringRadius
        inset: toggle.ringInset
    }
}
