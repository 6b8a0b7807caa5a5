import QtQuick
import QtQuick.Controls.Basic
import QtTest
import Kestrova

// The record form over a scratch record of every block kind: what each input lets in and
// stores, the texts it keeps, the keyboard, and that only the blocks in view are made.
TestCase {
    id: test
    name: "RecordForm"
    width: 900
    height: 700
    when: windowShown
    visible: true

    Component {
        id: formView
        RecordFormView {
            width: 760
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
    function view(copies) {
        const form = testSupport.scratchForm(copies === undefined ? 1 : copies)
        const list = createTemporaryObject(formView, test, { form: form })
        verify(list)
        tryVerify(() => list.count > 0 && list.itemAtIndex(0) !== null)
        return list
    }
    // The delegate of a block, brought into view.
    function block(list, blockId) {
        for (let i = 0; i < list.count; ++i) {
            list.positionViewAtIndex(i, ListView.Contain)
            const item = list.itemAtIndex(i)
            if (item && item.blockId === blockId)
                return item
        }
        return null
    }
    function editorIn(item) {
        return childOf(item, c => c instanceof TextField || c instanceof TextArea)
    }
    function typeInto(editor, text) {
        editor.forceActiveFocus()
        tryVerify(() => editor.activeFocus)
        for (const c of text)
            keyClick(c)
    }

    function test_number_field_opens_with_at_most_three_decimals_data() {
        return [
            { tag: "40", stored: "40.0", shown: "40" },
            { tag: "12.345", stored: "12.345", shown: "12.345" },
            { tag: "0.1234", stored: "0.1234", shown: "0.123" },
        ]
    }
    function test_number_field_opens_with_at_most_three_decimals(data) {
        const form = testSupport.scratchForm(1)
        testSupport.setScratchAnswer("width", data.stored)
        const list = createTemporaryObject(formView, test, { form: form })
        tryVerify(() => list.count > 0)
        compare(editorIn(block(list, "width")).text, data.shown)
    }

    function test_number_field_keeps_letters_out_and_shows_its_check() {
        const list = view()
        const width = block(list, "width")
        const editor = editorIn(width)
        typeInto(editor, "a0b.c6")
        compare(editor.text, "0.6")
        compare(testSupport.scratchAnswer("width"), "0.6")
        tryVerify(() => childOf(width, c => c.text === "Major (> 0.5 mm)" && c.visible) !== null)
        const line = childOf(width, c => c.text === "Major (> 0.5 mm)")
        compare(String(line.color), String(Theme.flag))

        keyClick(Qt.Key_Backspace)
        keyClick(Qt.Key_Backspace)
        keyClick(Qt.Key_Backspace)
        compare(editor.text, "")
        compare(testSupport.scratchAnswer("width"), "")
        tryVerify(() => childOf(width, c => c.text === "Minor (< 0.2 mm) · Moderate (0.2 to 0.5 mm) · Major (> 0.5 mm)" && c.visible) !== null)
    }

    function test_typing_keeps_the_text_and_rebuilds_no_other_block() {
        const list = view()
        const others = ["bolts", "grout", "location", "rebound"].map(id => block(list, id))
        const width = block(list, "width")
        const editor = editorIn(width)
        typeInto(editor, "12.")
        compare(testSupport.scratchAnswer("width"), "12.0")
        compare(editor.text, "12.")
        compare(editor.cursorPosition, 3)
        keyClick("5")
        compare(editor.text, "12.5")
        verify(editor.activeFocus)
        compare(block(list, "width"), width)
        const after = ["bolts", "grout", "location", "rebound"].map(id => block(list, id))
        for (let i = 0; i < others.length; ++i)
            compare(after[i], others[i])
    }

    function test_readings_are_added_several_at_once_and_keep_the_focus() {
        const list = view()
        const series = block(list, "rebound")
        const field = childOf(series, c => c instanceof TextField)
        verify(childOf(series, c => c.text === "Reading 1 of 10"))
        typeInto(field, "30, 31;32  33")
        keyClick(Qt.Key_Return)
        compare(testSupport.scratchAnswer("rebound"), "[30.0,31.0,32.0,33.0]")
        compare(field.text, "")
        verify(field.activeFocus)
        tryVerify(() => childOf(series, c => c.text === "Reading 5 of 10") !== null)
        verify(childOf(series, c => c.text === "4: 33"))
        verify(childOf(series, c => c.text === "4 of 10 readings"))
        verify(childOf(series, c => c.text === "Average: 31.5 "))

        typeInto(field, "abc")
        keyClick(Qt.Key_Return)
        compare(field.text, "abc")
        compare(testSupport.scratchAnswer("rebound"), "[30.0,31.0,32.0,33.0]")
    }

    function test_table_number_cell_keeps_what_is_typed() {
        const list = view()
        const table = block(list, "faces")
        const depth = childOf(table, c => c instanceof TextField && c.Accessible.name === "Depth")
        verify(depth)
        typeInto(depth, "25")
        compare(depth.text, "25")
        verify(testSupport.scratchAnswer("faces").indexOf('"depth":25.0') >= 0)
        verify(depth.activeFocus)
    }

    function test_photo_block_icon_before_and_after_a_photo() {
        const list = view()
        const photo = block(list, "photo")
        const icon = childOf(photo, c => c instanceof Icon)
        compare(icon.name, "photo_camera")
        compare(String(icon.color), String(Theme.accent))
        testSupport.addScratchPhoto()
        tryCompare(icon, "name", "check_circle")
        compare(String(icon.color), String(Theme.done))
        verify(childOf(photo, c => c instanceof PhotoThumb))
    }

    function test_yes_no_keys_choose_when_the_picker_has_focus() {
        const list = view()
        const question = block(list, "bolts")
        const picker = childOf(question, c => c instanceof YnnaPicker)
        picker.forceActiveFocus()
        keyClick(Qt.Key_Y)
        compare(testSupport.scratchAnswer("bolts"), '"Y"')
        keyClick(Qt.Key_A)
        compare(testSupport.scratchAnswer("bolts"), '"NA"')
        keyClick(Qt.Key_Space)
        compare(testSupport.scratchAnswer("bolts"), "")
    }

    function test_tab_moves_through_the_inputs_in_order() {
        const list = view()
        const location = editorIn(block(list, "location"))
        location.forceActiveFocus()
        keyClick(Qt.Key_Tab)
        // The next input is the series field.
        const series = childOf(block(list, "rebound"), c => c instanceof TextField)
        tryVerify(() => series.activeFocus)
        keyClick(Qt.Key_Backtab)
        tryVerify(() => location.activeFocus)
    }

    function test_long_form_makes_only_the_blocks_in_view() {
        const list = view(20)
        compare(list.count, 200)
        let made = 0
        for (let i = 0; i < list.count; ++i)
            if (list.itemAtIndex(i))
                ++made
        verify(made > 3 && made < 60, "made " + made)
        list.positionViewAtEnd()
        tryVerify(() => list.itemAtIndex(199) !== null)
    }
}
