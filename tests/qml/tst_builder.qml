import QtQuick
import QtTest
import Kestrova

// The template builder's page and the block editor's page over the example job's templates.
TestCase {
    id: test
    name: "Builder"
    width: 1280
    height: 720
    when: windowShown
    visible: true

    Component {
        id: builderPage
        TemplateBuilderPage {}
    }
    Component {
        id: editorPage
        BlockEditorPage {}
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
    function allOf(item, predicate, found) {
        found = found || []
        if (!item)
            return found
        for (let i = 0; i < item.children.length; ++i) {
            const child = item.children[i]
            if (predicate(child))
                found.push(child)
            allOf(child, predicate, found)
        }
        return found
    }
    function shownText(item, text) {
        return childOf(item, c => c.text === text && c.visible)
    }
    // The block rows, in the order of their places.
    function blockRows(page) {
        return allOf(page, c => c.hasOwnProperty("dragOffset") && c.hasOwnProperty("subtitle") && c.visible).sort((a, b) => a.index - b.index)
    }
    function type(field, text) {
        field.forceActiveFocus()
        for (let i = 0; i < text.length; ++i) {
            if (text[i] === "\n")
                keyClick(Qt.Key_Return)
            else
                keyClick(text[i])
        }
    }

    function test_new_test_is_empty_and_the_entry_name_follows_the_switch() {
        const controller = testSupport.templateBuilder("")
        const page = createTemporaryObject(builderPage, test, { controller: controller, width: 1280, height: 720 })
        verify(page)
        compare(page.pageTitle, "Build a test")
        verify(shownText(page, "Empty. Use Add item to add headers, questions, tables and more."))
        compare(shownText(page, "Preview"), null)
        compare(shownText(page, "Save as copy"), null)
        verify(shownText(page, "Save"))
        verify(shownText(page, "Add item"))
        compare(childOf(page, c => c.label === "Each entry is called" && c.visible), null)

        const toggle = childOf(page, c => c.title === "Can be done several times per structure")
        mouseClick(toggle, 20, toggle.height / 2)
        compare(controller.repeatable, true)
        compare(controller.dirty, true)
        tryVerify(() => childOf(page, c => c.label === "Each entry is called" && c.visible) !== null)
    }

    function test_stored_test_lists_its_blocks_with_headers_set_apart() {
        const controller = testSupport.templateBuilder("cracking")
        const page = createTemporaryObject(builderPage, test, { controller: controller, width: 1280, height: 720 })
        compare(page.pageTitle, "Check for cracking")
        verify(shownText(page, "Saving makes version 2. Tests already filled in keep version 1."))
        verify(shownText(page, "Save as copy"))
        verify(shownText(page, "Preview"))
        compare(shownText(page, "Empty. Use Add item to add headers, questions, tables and more."), null)
        const rows = blockRows(page)
        verify(rows.length >= 2)
        for (const row of rows) {
            // Headers flush left, the rest indented by 16 more.
            compare(row.leftPadding, row.header ? 4 : 20)
            verify(row.subtitle.length > 0)
        }
    }

    function test_preview_is_the_fill_in_form_and_its_answers_change_nothing() {
        const controller = testSupport.templateBuilder("cracking")
        const page = createTemporaryObject(builderPage, test, { controller: controller, width: 1280, height: 720 })
        const preview = childOf(page, c => c instanceof RecordFormView)
        verify(preview)
        compare(preview.interactive, false)
        // The page scrolls the preview, so every one of its blocks is made.
        tryVerify(() => allOf(preview.contentItem, c => c instanceof FormBlock).length === preview.count)
        verify(preview.count > 10)
        const question = childOf(preview, c => c instanceof QuestionBlock && c.label === "Vertical cracks")
        verify(question)
        let flick = preview.parent
        while (!(flick instanceof Flickable))
            flick = flick.parent
        flick.contentY = question.mapToItem(flick.contentItem, 0, 0).y - 200
        const yes = childOf(question, c => c.text === "Y" && c.visible)
        verify(yes)
        mouseClick(yes)
        tryCompare(question, "value", "Y")
        compare(controller.dirty, false)
        // The preview has no photo actions.
        compare(childOf(preview, c => c.text === "Add photo" && c.visible), null)
    }

    function test_rows_move_by_keyboard_and_by_dragging_the_handle() {
        const controller = testSupport.templateBuilder("cracking")
        // Tall enough that every row and the whole drag lie inside the page.
        const page = createTemporaryObject(builderPage, test, { controller: controller, width: 1280, height: 2600 })
        let rows = blockRows(page)
        const count = rows.length
        verify(count >= 3)
        const first = rows[0]
        const second = rows[1]
        first.forceActiveFocus(Qt.TabFocusReason)
        keyClick(Qt.Key_Up, Qt.ControlModifier)  // already first: stays
        compare(first.index, 0)
        compare(controller.dirty, false)
        keyClick(Qt.Key_Down, Qt.ControlModifier)
        tryCompare(first, "index", 1)
        compare(second.index, 0)
        verify(first.activeFocus)
        compare(controller.dirty, true)

        // The first row's handle dragged well past the end drops it last.
        const handle = childOf(second, c => c.hasOwnProperty("startY"))
        verify(handle)
        mousePress(handle, handle.width / 2, handle.height / 2)
        for (let step = 1; step <= 10; ++step)
            mouseMove(handle, handle.width / 2, handle.height / 2 + step * 80 * count / 10, -1, Qt.LeftButton)
        mouseRelease(handle, handle.width / 2, handle.height / 2 + 80 * count)
        tryCompare(second, "index", count - 1)
        compare(first.index, 0)
    }

    function test_choice_chips_follow_the_options_as_typed() {
        const controller = testSupport.blockEditor(3)  // pick one
        const page = createTemporaryObject(editorPage, test, { controller: controller, width: 1280, height: 720 })
        compare(page.pageTitle, "Pick one option")
        verify(shownText(page, "Options"))
        verify(shownText(page, "Flag"))
        compare(shownText(page, "Units and limits"), null)
        const chips = () => allOf(page, c => c.hasOwnProperty("tint") && c.visible).map(c => c.text)
        compare(chips(), ["No flag"])
        type(childOf(page, c => c.label === "Options"), "Minor\nModerate, Major")
        tryCompare(controller.flagChips, "count", 4)
        tryVerify(() => JSON.stringify(chips()) === JSON.stringify(["No flag", "Minor", "Moderate", "Major"]))
        const major = childOf(page, c => c.hasOwnProperty("tint") && c.text === "Major")
        major.forceActiveFocus(Qt.TabFocusReason)
        keyClick(Qt.Key_Space)
        tryCompare(major, "selected", true)
        compare(childOf(page, c => c.hasOwnProperty("tint") && c.text === "No flag").selected, false)
    }

    function test_each_kind_shows_its_sections() {
        // Kinds in BlockKind order, with the sections each shows.
        const cases = [
            { kind: 0, title: "Section header", label: "Header text", shown: ["Wording"], hidden: ["Required", "Options"] },
            { kind: 1, title: "Instruction text", label: "Label", shown: ["Wording"], hidden: ["Required"] },
            { kind: 2, title: "Y / N / N/A question", label: "Label", shown: ["Flag", "Required", "N/A"], hidden: ["Options"] },
            { kind: 4, title: "Tick boxes (pick any)", label: "Label", shown: ["Options"], hidden: ["Flag"] },
            { kind: 5, title: "Number with unit", label: "Label", shown: ["Units and limits", "Flag below", "Flag above", "Minimum by exposure class (optional)", "Condition bands (optional)", "No bands."], hidden: ["Readings"] },
            { kind: 6, title: "Text or notes", label: "Label", shown: ["Several lines", "Required"], hidden: ["Units and limits"] },
            { kind: 7, title: "Reading series (e.g. rebound)", label: "Label", shown: ["Flag result below", "Flag result above", "Readings", "Readings in a full set", "Result"], hidden: ["Condition bands (optional)"] },
            { kind: 8, title: "Table", label: "Label", shown: ["Rows", "Columns", "Inspector can add rows"], hidden: ["Flag"] },
            { kind: 9, title: "Photo", label: "Label", shown: ["Wording"], hidden: ["Required"] },
        ]
        for (const c of cases) {
            const page = createTemporaryObject(editorPage, test, { controller: testSupport.blockEditor(c.kind), width: 1280, height: 720 })
            compare(page.pageTitle, c.title)
            verify(childOf(page, f => f.label === c.label && f.visible), c.title)
            for (const text of c.shown)
                verify(childOf(page, f => (f.text === text || f.title === text || f.label === text) && f.visible), c.title + ": " + text)
            for (const text of c.hidden)
                compare(childOf(page, f => (f.text === text || f.title === text || f.label === text) && f.visible), null, c.title + ": " + text)
            page.destroy()
        }
    }
}
