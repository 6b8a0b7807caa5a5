import QtQuick
import QtQuick.Controls.Basic
import QtTest
import Kestrova

// The plan screen with the example job, an approved job and a job without structures; and
// the "Add structures" dialog.
TestCase {
    id: test
    name: "PlanScreen"
    width: 1280
    height: 720
    when: windowShown
    visible: true

    Component {
        id: pageComponent
        PlanScreen {}
    }
    Component {
        id: dialogComponent
        AddStructuresDialog {}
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
    function withText(item, text) {
        return childOf(item, c => c.text === text && c.visible)
    }
    function page(job) {
        const made = createTemporaryObject(pageComponent, test, {
            controller: testSupport.planScreen(job), width: 1280, height: 720 })
        verify(made)
        return made
    }
    // The list makes only the rows in view: it is moved a row at a time until one matches.
    function reveal(screen, predicate, what) {
        const list = childOf(screen, c => c instanceof ListView)
        const scan = () => {
            let found = childOf(screen, predicate)
            for (let i = 0; i < list.count && !found; ++i) {
                list.positionViewAtIndex(i, ListView.Contain)
                list.forceLayout()
                found = childOf(screen, predicate)
            }
            return found
        }
        // The rows follow the controller a turn of the event loop later.
        let found = null
        tryVerify(() => (found = scan()) !== null, 3000, "not found: " + what)
        // Rows made ahead of the view are not yet where a click lands.
        const y = found.mapToItem(list, 0, 0).y
        if (y < 0 || y + found.height > list.height) {
            const last = list.originY + Math.max(0, list.contentHeight - list.height)
            list.contentY = Math.max(list.originY, Math.min(list.contentY + y - list.height / 3, last))
            list.forceLayout()
        }
        return found
    }
    function revealText(screen, text) {
        return reveal(screen, c => c.text === text && c.visible, text)
    }
    function tickOf(screen, name) {
        return reveal(screen, c => c instanceof TickBox && c.Accessible.name === name, name)
    }

    function test_example_job_ticks_and_opens_a_test() {
        const screen = page("example")
        verify(withText(screen, "Build a new test"))
        const safety = tickOf(screen, "Safety check")
        verify(safety.checked && !safety.partial)
        verify(tickOf(screen, "Safety check").enabled)
        revealText(screen, "3 of 3 structures")
        verify(tickOf(screen, "Schmidt hammer").partial)
        mouseClick(reveal(screen, c => c.tip === "Choose structures for Schmidt hammer", "toggle"))
        revealText(screen, "P1 (Pipe rack 1)")
        revealText(screen, "PS-04 (Line 12 supports)")
        verify(reveal(screen, c => c.tip === "Hide structures for Schmidt hammer", "toggle"))
    }

    function test_approved_job_disables_every_tick() {
        const screen = page("locked")
        compare(tickOf(screen, "Safety check").enabled, false)
        compare(tickOf(screen, "Check for cracking").enabled, false)
    }

    function test_job_without_structures_has_no_counts() {
        const screen = page("empty")
        verify(tickOf(screen, "Safety check"))
        compare(childOf(screen, c => c.tip === "Choose structures for Safety check" && c.visible), null)
        compare(childOf(screen, c => c.text !== undefined && String(c.text).endsWith(" structures") && c.visible), null)
        revealText(screen, "Tests already started on a structure stay planned there.")
    }

    function test_dialog_previews_a_run_and_enables_add() {
        const model = testSupport.addStructuresModel(3)
        const dialog = createTemporaryObject(dialogComponent, test, { model: model, title: "Add structures" })
        verify(dialog)
        let answer = undefined
        dialog.finished.connect(a => answer = a)
        dialog.open()
        tryCompare(dialog, "opened", true)
        const add = childOf(dialog.footer, c => c.text === "Add")
        verify(add)
        const name = childOf(dialog.contentItem, c => c.label === "Name or ID")
        tryVerify(() => childOf(name, c => c instanceof TextField).activeFocus)
        compare(childOf(name, c => c instanceof TextField).text, "P3")
        keyClick(Qt.Key_Backspace)
        keyClick(Qt.Key_Backspace)
        compare(model.name, "")
        compare(add.enabled, false)
        keyClick(Qt.Key_B)
        compare(add.enabled, true)

        model.runMode = true
        tryVerify(() => withText(dialog.contentItem, "Adds 6: P3, P4, P5, P6 ... P8") !== null)
        model.to = "2"
        tryVerify(() => withText(dialog.contentItem, "Check the numbers.") !== null)
        compare(add.enabled, false)
        model.to = "4"
        mouseClick(add)
        tryCompare(dialog, "answered", true)
        compare(answer, true)
    }
}
