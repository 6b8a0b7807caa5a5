import QtQuick
import QtQuick.Controls
import QtTest
import Kestrova

// The structure screen's page over the example job, wide and narrow; its type field's
// suggestions; and the photo viewer.
TestCase {
    id: test
    name: "StructureScreen"
    width: 1280
    height: 720
    when: windowShown
    visible: true

    Component {
        id: pageComponent
        StructureScreen {}
    }
    Component {
        id: viewerComponent
        PhotoViewerDialog {}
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
    function page(name, width, height) {
        return createTemporaryObject(pageComponent, test, {
            controller: testSupport.structureScreen(name), width: width, height: height
        })
    }

    function test_sections_fields_and_rows() {
        const p2 = page("P2", 1280, 720)
        verify(p2)
        for (const text of ["Structure", "Pipe rack 1", "Tests",
                            "Complete each test, mark it not done with a reason, or skip it",
                            "General photos", "Anything not tied to a test", "None yet.", "Notes",
                            "Check for cracking", "Not done: Scanner battery flat; return visit",
                            "Add crack", "Add test"])
            verify(withText(p2, text), text)
        const exposure = childOf(p2, c => c.label === "Exposure classification (AS 3600)")
        verify(exposure)
        compare(exposure.entries.length, 8)
        compare(exposure.currentText, "B1: Exterior, near-coastal (1 to 50 km), or industrial")
        compare(exposure.helperText, "Sets the cover and strength limits for this structure")
        const name = childOf(p2, c => c.label === "Name or ID (e.g. P3)")
        compare(name.text, "P2")
        compare(childOf(p2, c => c.label === "Location (grid, chainage, description)").text, "Grid A/2")
        const notes = childOf(p2, c => c.label === "Observations about this structure")
        compare(notes.maxLines, 5)
        compare(withText(p2, "No tests planned. Use Add test."), null)
    }

    function test_column_is_at_most_760_wide() {
        const p2 = page("P2", 1280, 720)
        const column = childOf(p2, c => c.maxWidth !== undefined && c.columnWidth !== undefined)
        verify(column)
        compare(column.maxWidth, 760)
        compare(column.columnWidth, 760)
    }

    function test_narrow_window_keeps_every_section() {
        const p1 = page("P1", 420, 860)
        verify(p1)
        for (const text of ["Structure", "Tests", "General photos", "Notes", "Crack 1", "Crack 2",
                            "Add crack 3", "4 flags"])
            verify(withText(p1, text), text)
        const schmidt = childOf(p1, c => c.name === "Schmidt hammer" && c.statusLine !== undefined)
        verify(schmidt)
        compare(schmidt.statusLine, "Done · 1 entry")
        verify(schmidt.width <= 420)
    }

    function test_type_field_suggests_the_types_containing_what_is_typed() {
        const p2 = page("P2", 1280, 720)
        const field = childOf(p2, c => c.label === "Type" && c.suggestions !== undefined)
        verify(field)
        const input = childOf(field, c => c instanceof TextField)
        compare(input.text, "Concrete pedestal")
        input.forceActiveFocus()
        input.selectAll()
        keyClick(Qt.Key_W)
        keyClick(Qt.Key_A)
        keyClick(Qt.Key_L)
        tryVerify(() => withText(Overlay.overlay, "Retaining wall") !== null)
        verify(withText(Overlay.overlay, "Wall"))
        compare(withText(Overlay.overlay, "Column"), null)
        keyClick(Qt.Key_Down)
        keyClick(Qt.Key_Down)
        keyClick(Qt.Key_Return)
        compare(input.text, "Retaining wall")
        compare(p2.controller.type, "Retaining wall")
        tryVerify(() => withText(Overlay.overlay, "Wall") === null)
    }

    function test_viewer_is_760_wide_with_markup_tools_caption_delete_and_done() {
        const model = testSupport.photoViewerModel("East face", true)
        const viewer = createTemporaryObject(viewerComponent, test, { model: model, title: "Photo of P2" })
        viewer.open()
        tryCompare(viewer, "opened", true)
        compare(viewer.width, Math.min(760, viewer.parent.width - 2 * viewer.margin))
        const frame = childOf(viewer.contentItem, c => c.Accessible.role === Accessible.Graphic)
        verify(frame)
        // 4:3, no taller than leaves the tools room in the window.
        tryCompare(frame, "height", Math.min(frame.width * 3 / 4, Math.max(200, viewer.parent.height - 400)))
        verify(childOf(viewer.contentItem, c => c.Accessible.role === Accessible.RadioButton && c.text === "Pen"))
        const caption = childOf(viewer.contentItem, c => c.label === "Caption")
        compare(caption.text, "East face")
        verify(caption.enabled)
        verify(withText(viewer.footer, "Delete"))
        verify(withText(viewer.footer, "Done"))
        let answer = "none"
        viewer.finished.connect(a => answer = a)
        mouseClick(withText(viewer.footer, "Delete"))
        compare(answer, "delete")
    }

    function test_viewer_of_a_locked_job_is_read_only() {
        const model = testSupport.photoViewerModel("East face", false)
        const viewer = createTemporaryObject(viewerComponent, test, { model: model, title: "Photo of P2" })
        viewer.open()
        tryCompare(viewer, "opened", true)
        compare(childOf(viewer.contentItem, c => c.label === "Caption").enabled, false)
        compare(withText(viewer.footer, "Delete"), null)
        let answer = "none"
        viewer.finished.connect(a => answer = a)
        keyClick(Qt.Key_Escape)
        compare(answer, "done")
    }
}
