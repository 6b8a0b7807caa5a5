import QtQuick
import QtQuick.Controls.Basic
import QtTest
import Kestrova

// The summary page over the example job and over a job of one area and no structure.
TestCase {
    id: test
    name: "SummaryScreen"
    width: 1280
    height: 720
    when: windowShown
    visible: true

    Component {
        id: pageComponent
        SummaryScreen {}
    }

    function childOf(item, predicate) {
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
    function stat(item, caption) {
        return childOf(item, c => c.caption === caption && c.value !== undefined)
    }

    function test_example_job() {
        const page = createTemporaryObject(pageComponent, test, { controller: testSupport.summaryScreen(true), width: 1280, height: 720 })
        verify(page)
        tryVerify(() => stat(page, "areas") !== null && stat(page, "areas").value === "2")
        compare(stat(page, "tests done").value, "10/17")
        compare(stat(page, "photos").value, "9")
        const flags = stat(page, "flags")
        verify(Number(flags.value) > 0)
        compare(flags.tone, Theme.flag)
        compare(flags.width, 104)
        compare(withText(page, "No flags."), null)
        verify(childOf(page, c => c.title === "P1 · Check for cracking · Crack 1" && c.visible))
        verify(childOf(page, c => c.title === "P2 · Concrete scanner" && c.visible))
        verify(withText(page, "Tests still open, skipped, or not done with a reason"))
        verify(withText(page, "Pick either, or both"))
        verify(withText(page, "This app is an aid to recording and reporting. It does not replace engineering judgement."))
    }

    function test_job_without_structures() {
        const page = createTemporaryObject(pageComponent, test, { controller: testSupport.summaryScreen(false), width: 420, height: 860 })
        tryVerify(() => stat(page, "structures") !== null && stat(page, "structures").value === "0")
        compare(stat(page, "tests done").value, "0/0")
        const flags = stat(page, "flags")
        compare(flags.value, "0")
        compare(flags.tone, Theme.accent)
        verify(withText(page, "No flags."))
        verify(withText(page, "Nothing went past a limit"))
        verify(withText(page, "Every planned test was done"))
    }

    function test_export_button_is_held_while_busy() {
        const controller = testSupport.summaryScreen(false)
        const page = createTemporaryObject(pageComponent, test, { controller: controller, width: 1280, height: 720 })
        const button = childOf(page, c => c.text === "Export zip")
        verify(button)
        verify(button.enabled)
        compare(button.iconName, "share")
        testSupport.holdSaveDialogs()
        controller.exportZip()
        verify(controller.busy)
        compare(button.enabled, false)
        compare(button.iconName, "")
        const spinner = childOf(page, c => c instanceof BusyIndicator)
        verify(spinner.visible)
        // The save dialog is cancelled: the export ends quietly and the button comes back.
        testSupport.releaseSaveDialogs()
        tryVerify(() => !controller.busy, 10000)
        verify(button.enabled)
        compare(button.iconName, "share")
        verify(!spinner.visible)
    }
}
