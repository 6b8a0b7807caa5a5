import QtQuick
import QtQuick.Layouts
import QtTest
import Kestrova

// The keyboard's place: Tab moves a ring from control to control (cards, buttons, fields,
// chips, switches, drop-downs, rows), one ring at a time; a click never shows one.
TestCase {
    id: test
    name: "FocusRing"
    width: 900
    height: 900
    when: windowShown
    visible: true

    Component {
        id: formComponent
        ColumnLayout {
            width: 500
            spacing: 16
            PillButton {
                objectName: "start"
                text: "Start"
            }
            TextInputField {
                objectName: "field"
                Layout.fillWidth: true
                label: "Project name"
            }
            GlassCard {
                objectName: "card"
                Layout.fillWidth: true
                tappable: true
                accessibleName: "EX-001"
                Text {
                    text: "EX-001"
                }
            }
            IconButton {
                objectName: "icon"
                iconName: "more_vert"
                tip: "More"
            }
            FilterChip {
                objectName: "chip"
                text: "Top face"
            }
            SwitchRow {
                objectName: "switch"
                Layout.fillWidth: true
                title: "Required"
            }
            DropDown {
                objectName: "dropDown"
                Layout.fillWidth: true
                label: "Type"
                entries: ["Pedestal", "Pier"]
            }
            ListRow {
                objectName: "row"
                Layout.fillWidth: true
                title: "Crack 1"
            }
            YnnaPicker {
                objectName: "answer"
                question: "Anchor bolts tight"
            }
        }
    }

    function childOf(item, predicate) {
        if (!item)
            return null
        for (let i = 0; i < item.children.length; ++i) {
            const child = item.children[i]
            if (predicate(child))
                return child
            const found = childOf(child, predicate)
            if (found)
                return found
        }
        return null
    }
    function ringsIn(item, into) {
        for (let i = 0; i < item.children.length; ++i) {
            const child = item.children[i]
            if (child instanceof FocusRing)
                into.push(child)
            ringsIn(child, into)
        }
        return into
    }
    // The controls whose ring shows.
    function ringed(form) {
        const shown = []
        for (let i = 0; i < form.children.length; ++i) {
            const control = form.children[i]
            if (ringsIn(control, []).some(ring => ring.visible && ring.width > 0))
                shown.push(control.objectName)
        }
        return shown
    }

    function test_tab_moves_one_ring_and_a_click_shows_none() {
        const form = createTemporaryObject(formComponent, test)
        const start = childOf(form, c => c.objectName === "start")
        start.forceActiveFocus()
        compare(ringed(form), [])
        for (const name of ["field", "card", "icon", "chip", "switch", "dropDown", "row", "answer"]) {
            keyClick(Qt.Key_Tab)
            compare(ringed(form), [name])
        }
        keyClick(Qt.Key_Backtab)
        compare(ringed(form), ["row"])

        // The ring is drawn in the theme's colour and width, outside the control or on its edge.
        const ring = ringsIn(childOf(form, c => c.objectName === "card"), [])[0]
        compare(ring.border.color, Theme.focusRing)
        compare(ring.border.width, Theme.focusRingWidth)

        for (const name of ["start", "field", "card", "icon", "chip", "switch", "row", "answer"]) {
            mouseClick(childOf(form, c => c.objectName === name), 5, 5)
            compare(ringed(form), [], "after a click on " + name)
        }
        // The keyboard shows it again where the click left the focus.
        mouseClick(childOf(form, c => c.objectName === "icon"))
        keyClick(Qt.Key_Tab)
        compare(ringed(form), ["chip"])
    }
}
