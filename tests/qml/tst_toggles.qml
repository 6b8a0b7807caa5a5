import QtQuick
import QtTest
import Kestrova

// Every kind of toggle of the program, worked every way a user works it: a screen reader's
// press and toggle, Space and Enter with the keyboard's focus on it, and a click. Each way
// asks the owner once, the owner's model changes once, and the control shows (and reads as)
// what the model holds.
TestCase {
    id: test
    name: "Toggles"
    width: 900
    height: 700
    when: windowShown
    visible: true

    // The model a toggle is bound to, and how many times the toggle asked it to change.
    Component {
        id: ownerComponent
        QtObject {
            property var value
            property int asks: 0
        }
    }
    Component {
        id: switchComponent
        SwitchRow {
            required property QtObject owner
            width: 400
            title: "Required"
            checked: owner ? owner.value : false
            onToggled: on => {
                owner.asks++
                owner.value = on
            }
        }
    }
    Component {
        id: filterComponent
        FilterChip {
            required property QtObject owner
            text: "Top face"
            selected: owner ? owner.value : false
            onClicked: {
                owner.asks++
                owner.value = !owner.value
            }
        }
    }
    Component {
        id: choiceComponent
        ChoiceChip {
            required property QtObject owner
            text: "Minor"
            selected: owner ? owner.value === "Minor" : false
            onClicked: {
                owner.asks++
                owner.value = selected ? "" : "Minor"
            }
        }
    }
    Component {
        id: ynnaComponent
        YnnaPicker {
            required property QtObject owner
            question: "Anchor bolts tight"
            value: owner ? owner.value : ""
            onChosen: answer => {
                owner.asks++
                owner.value = answer
            }
        }
    }
    Component {
        id: segmentsComponent
        SegmentedButtons {
            required property QtObject owner
            width: 360
            name: "How many"
            allowNone: false
            segments: [{ text: "One", value: "one" }, { text: "A numbered run", value: "run" }]
            value: owner ? owner.value : ""
            onChosen: chosen => {
                owner.asks++
                owner.value = chosen
            }
        }
    }
    Component {
        id: tabComponent
        DestinationButton {
            required property QtObject owner
            width: 96
            destination: ({ label: "Tests", icon: "flask_outline", selectedIcon: "flask", selected: owner ? owner.value : false })
            onClicked: {
                owner.asks++
                owner.value = true
            }
        }
    }
    Component {
        id: approvalComponent
        ApprovalDialog {}
    }
    Component {
        id: planComponent
        PlanScreen {
            width: 900
            height: 700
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
    function owner(value) {
        return createTemporaryObject(ownerComponent, test, { value: value })
    }
    // A toggle of a shared control bound to a model of its own: the control, what takes the
    // keyboard for it and the keys that reach it there, and the model's value once it is worked.
    function shared(component, start, wanted) {
        const model = owner(start)
        const control = createTemporaryObject(component, test, { owner: model })
        return { control: control, focus: control, keys: [], model: model, read: () => model.value,
                 asks: () => model.asks, wanted: wanted }
    }
    // A segment of a set of segments, which takes the keyboard as one and moves along with
    // the arrows.
    function segment(component, start, name, keys, wanted) {
        const made = shared(component, start, wanted)
        made.focus = made.control
        made.keys = keys
        made.control = childOf(made.focus, c => c instanceof Toggle && c.Accessible.name === name)
        return made
    }
    function kind(name) {
        switch (name) {
        case "switch":
            return shared(switchComponent, false, true)
        case "filter chip":
            return shared(filterComponent, false, true)
        case "choice chip":
            return shared(choiceComponent, "", "Minor")
        case "Y/N/N/A":
            return segment(ynnaComponent, "", "Y", [], "Y")
        case "segments":
            return segment(segmentsComponent, "one", "A numbered run", [Qt.Key_Right], "run")
        case "page tab":
            return shared(tabComponent, false, true)
        case "approval box": {
            const model = testSupport.approvalModel("Your name")
            const dialog = createTemporaryObject(approvalComponent, test, { model: model, title: "Approve report version 1" })
            dialog.open()
            tryVerify(() => dialog.opened)
            const box = childOf(dialog.contentItem, c => c instanceof TickBox)
            // The box's model changes with the texts too: only its own changes count.
            let flips = 0
            let last = model.reviewed
            model.changed.connect(() => {
                if (model.reviewed !== last)
                    flips++
                last = model.reviewed
            })
            return { control: box, focus: box, keys: [], read: () => model.reviewed, asks: () => flips, wanted: true }
        }
        case "plan tick": {
            // A job of its own for each case: the tick starts off there.
            const controller = testSupport.planScreen("toggles " + Math.random())
            const screen = createTemporaryObject(planComponent, test, { controller: controller })
            let tick = null
            tryVerify(() => (tick = childOf(screen, c => c instanceof TickBox && c.Accessible.name === "Safety check")) !== null)
            compare(tick.checked, false)
            // The tick is the controller's row, which follows a turn of the event loop later.
            return { control: tick, focus: tick, keys: [], read: () => tick.checked, asks: null, wanted: true }
        }
        }
        return null
    }

    function test_each_way_changes_the_model_once_data() {
        const rows = []
        for (const name of ["switch", "filter chip", "choice chip", "Y/N/N/A", "segments", "page tab",
                            "approval box", "plan tick"])
            for (const way of ["screen reader press", "screen reader toggle", "Space", "Enter", "click"])
                rows.push({ tag: name + " by " + way, kind: name, way: way })
        return rows
    }
    function test_each_way_changes_the_model_once(data) {
        const made = kind(data.kind)
        verify(made && made.control, data.kind)
        switch (data.way) {
        case "screen reader press":
            verify(testSupport.act(made.control, "Press"))
            break
        case "screen reader toggle":
            // Offered by every toggle: it is what screen readers do to a check box.
            verify(testSupport.act(made.control, "Toggle"))
            break
        case "Space":
        case "Enter":
            made.focus.forceActiveFocus(Qt.TabFocusReason)
            verify(made.focus.activeFocus)
            for (const key of made.keys)
                keyClick(key)
            keyClick(data.way === "Space" ? Qt.Key_Space : Qt.Key_Return)
            break
        case "click":
            mouseClick(made.control)
            break
        }
        tryCompare(made.control, "checked", true)
        // Nothing comes after: the one change stands.
        wait(50)
        compare(made.read(), made.wanted)
        if (made.asks)
            compare(made.asks(), 1)
        compare(made.control.checked, true)
        compare(testSupport.accessibleChecked(made.control), true)
    }

    // The model changes without the control: the control follows it.
    function test_control_follows_its_model() {
        const made = kind("switch")
        made.model.value = true
        verify(made.control.checked && testSupport.accessibleChecked(made.control))
        verify(testSupport.act(made.control, "Press"))
        compare(made.model.value, false)
        verify(!made.control.checked && !testSupport.accessibleChecked(made.control))
        made.control.enabled = false
        verify(testSupport.act(made.control, "Press"))
        mouseClick(made.control)
        compare(made.model.asks, 1)
    }
}
