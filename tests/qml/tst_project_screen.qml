import QtQuick
import QtQuick.Controls.Basic
import QtTest
import Kestrova

// The project screen with the example job, an approved job and a job without areas, at
// 1280 wide; and typing in the job details.
TestCase {
    id: test
    name: "ProjectScreen"
    width: 1280
    height: 720
    when: windowShown
    visible: true

    Component {
        id: pageComponent
        ProjectScreen {}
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
    // The list makes its rows after the page: texts in rows are waited for.
    function waitText(item, text) {
        tryVerify(() => withText(item, text) !== null, 3000, "not shown: " + text)
    }
    function page(job, height) {
        const made = createTemporaryObject(pageComponent, test, {
            controller: testSupport.projectScreen(job), width: 1280, height: height || 720 })
        verify(made)
        return made
    }
    function listOf(item) {
        return childOf(item, c => c instanceof ListView)
    }

    function test_example_job_shows_every_section() {
        const screen = page("example")
        waitText(screen, "Areas and structures")
        verify(withText(screen, "EX-001 · Pipe rack pedestals (example)"))
        verify(withText(screen, "Edit"))
        waitText(screen, "Pipe rack 1")
        waitText(screen, "P1")
        waitText(screen, "6 flags")
        // Only the rows in view are made; the end of the list is made as it scrolls there.
        compare(withText(screen, "Summary and export"), null)
        const list = listOf(screen)
        list.positionViewAtEnd()
        tryVerify(() => withText(screen, "Summary and export") !== null)
        verify(withText(screen, "Pipe rack 1 / P2: Geometry and alignment"))
    }

    function test_approved_job_offers_no_changes() {
        const screen = page("locked", 1400)
        waitText(screen, "Show")
        verify(childOf(screen, c => c.text !== undefined && String(c.text).startsWith("Report version 1 approved")))
        waitText(screen, "View")
        waitText(screen, "Summary and export")
        compare(withText(screen, "Add structures"), null)
        compare(withText(screen, "Area"), null)
        mouseClick(withText(screen, "Show"))
        tryVerify(() => withText(screen, "Project name") !== null)
        const field = childOf(screen, c => c.label === "Project name")
        verify(field)
        compare(field.enabled, false)
    }

    function test_job_without_areas_opens_its_details() {
        const screen = page("empty", 1600)
        waitText(screen, "New project")
        verify(withText(screen, "Done"))
        verify(withText(screen, "Inspection date"))
        verify(withText(screen, "Not set"))
        waitText(screen, "Start by adding an area, such as \"Pipe rack 1\".")
        waitText(screen, "Add area")
        waitText(screen, "0 tests still to do")
    }

    function test_typing_keeps_the_field_and_moves_the_title() {
        const screen = page("typing")
        tryVerify(() => childOf(screen, c => c.label === "Project name") !== null)
        const field = childOf(screen, c => c.label === "Project name")
        const editor = childOf(field, c => c instanceof TextField)
        verify(editor)
        editor.forceActiveFocus()
        keyClick(Qt.Key_N)
        keyClick(Qt.Key_O)
        tryCompare(screen.controller, "title", "no")
        keyClick(Qt.Key_R)
        tryCompare(screen.controller, "title", "nor")
        // The same field, still with the focus and the caret after the text.
        verify(childOf(screen, c => c.label === "Project name") === field)
        verify(editor.activeFocus)
        compare(editor.text, "nor")
        compare(editor.cursorPosition, 3)
        verify(withText(screen, "nor"))
    }
}
