import QtQuick
import QtQuick.Controls.Basic
import QtTest
import Kestrova

// The record screen over the example job's entries: its title, card, tag, results and bar.
TestCase {
    id: test
    name: "RecordScreen"
    width: 1280
    height: 720
    when: windowShown
    visible: true

    Component {
        id: recordScreen
        RecordScreen {
            width: 1280
            height: 720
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
    function shownText(item, text) {
        return childOf(item, c => c.text === text && c.visible)
    }
    // The form's text field of that name, its block brought into view (the list makes only
    // the blocks in view).
    function fieldNamed(screen, name) {
        const list = childOf(screen, c => c instanceof ListView)
        for (let i = 0; list && i < list.count; ++i) {
            list.positionViewAtIndex(i, ListView.Contain)
            const field = childOf(list, c => c instanceof TextField && c.Accessible.name === name)
            if (field)
                return field
        }
        return null
    }
    function page(structure, templateId, entry) {
        const controller = testSupport.recordScreen(structure, templateId, entry)
        verify(controller)
        const made = createTemporaryObject(recordScreen, test, { controller: controller })
        verify(made)
        return made
    }

    function test_every_entry_of_the_example_shows_data() {
        return [
            { tag: "safety", structure: "P1", test: "safety", entry: 0 },
            { tag: "photos", structure: "P1", test: "photos", entry: 0 },
            { tag: "geometry", structure: "P1", test: "geometry", entry: 0 },
            { tag: "crack 2", structure: "P1", test: "cracking", entry: 1 },
            { tag: "surface", structure: "P1", test: "surface", entry: 0 },
            { tag: "schmidt", structure: "P1", test: "schmidt", entry: 0 },
            { tag: "anchor", structure: "P1", test: "anchor", entry: 0 },
            { tag: "pipe", structure: "PS-04", test: "pipe", entry: 0 },
        ]
    }
    function test_every_entry_of_the_example_shows(data) {
        const screen = page(data.structure, data.test, data.entry)
        verify(shownText(screen, screen.controller.title))
        verify(shownText(screen, screen.controller.testName))
        verify(shownText(screen, screen.controller.answered))
        verify(shownText(screen, "Results and checks"))
        verify(shownText(screen, "Complete"))
        verify(shownText(screen, "Edit again"))
        verify(!shownText(screen, "Mark complete"))
    }

    function test_crack_entry_shows_its_flags_and_results() {
        const screen = page("P1", "cracking", 0)
        verify(shownText(screen, "P1 · Check for cracking · Crack 1"))
        verify(shownText(screen, "3 flagged"))
        verify(shownText(screen, "10 of 12 items answered"))
        verify(shownText(screen, "Saved on this device"))
        tryVerify(() => shownText(screen, "Major (> 0.5 mm)") !== null)
        // Read-only while complete: the form's inputs are disabled.
        const field = fieldNamed(screen, "Crack width *")
        verify(field)
        verify(!field.enabled)
    }

    function test_entry_in_progress_offers_mark_complete() {
        const screen = page("P2", "geometry", 0)
        verify(shownText(screen, "Mark complete"))
        verify(!shownText(screen, "Complete"))
        verify(!shownText(screen, "Edit again"))
        const field = fieldNamed(screen, "Height")
        verify(field)
        verify(field.enabled)
        compare(field.text, "900")
    }

    // A field that takes the keyboard near the bottom comes up clear of the bar with "Mark
    // complete", and stays clear of it while it grows.
    function test_focused_field_comes_up_above_the_bottom_bar() {
        const screen = page("P2", "geometry", 0)
        const list = childOf(screen, c => c instanceof ListView)
        const mark = shownText(screen, "Mark complete")
        // The button stands in the bar's row, in the bar.
        const bar = mark.parent.parent
        const barTop = bar.mapToItem(screen, 0, 0).y
        // The shown editor of a field, one line or several, its block brought into view.
        const editorNamed = name => {
            for (let i = 0; i < list.count; ++i) {
                list.positionViewAtIndex(i, ListView.Contain)
                const editor = childOf(list, c => (c instanceof TextField || c instanceof TextArea)
                                                  && c.visible && c.Accessible.name === name)
                if (editor)
                    return editor
            }
            return null
        }
        const fieldOf = editor => {
            let up = editor
            while (up && !(up instanceof TextInputField))
                up = up.parent
            return up
        }
        const clear = field => {
            const top = field.mapToItem(screen, 0, 0).y
            return top >= screen.barHeight && top + field.height <= barTop
        }
        let field = null
        for (const name of ["Tilt measured", "Tilt direction", "Notes"]) {
            const editor = editorNamed(name)
            verify(editor, name)
            field = fieldOf(editor)
            // The field's top a little above the bar: most of it under the bar.
            list.contentY += field.mapToItem(screen, 0, 0).y - (barTop - 12)
            verify(!clear(field), name + " starts under the bar, at " + field.mapToItem(screen, 0, 0).y)
            editor.forceActiveFocus(Qt.TabFocusReason)
            tryVerify(() => clear(field), 1000, name + " comes up above the bar")
        }
        // The notes, just above the bar, grow a line at a time as they are typed.
        const notes = field
        verify(notes.activeFocus)
        const before = notes.height
        for (let line = 0; line < 6; ++line) {
            keyClick(Qt.Key_A)
            keyClick(Qt.Key_Return)
        }
        verify(notes.height > before)
        tryVerify(() => clear(notes), 1000, "the grown notes stay above the bar")
    }
}
