import QtQuick
import QtTest
import QtQuick.Layouts
import Kestrova

// The shared inputs, driven by the keyboard and the mouse.
TestCase {
    id: test
    name: "Inputs"
    width: 900
    height: 700
    when: windowShown
    visible: true

    // Inputs whose owner keeps their value, as a screen's controller does.
    Component {
        id: ynna
        YnnaPicker {
            question: "Grout pad sound?"
            onChosen: answer => value = answer
        }
    }
    Component {
        id: segmented
        SegmentedButtons {
            allowNone: false
            value: "one"
            segments: [{ text: "One", value: "one" }, { text: "A numbered run", value: "run" }]
            onChosen: answer => value = answer
        }
    }
    Component { id: choiceChip; ChoiceChip { onClicked: selected = !selected } }
    Component { id: filterChip; FilterChip { onClicked: selected = !selected } }
    QtObject {
        id: required
        property bool on: false
    }
    Component {
        id: switchRow
        SwitchRow {
            title: "Required"
            subtitle: "Must be filled in"
            width: 400
            checked: required.on
            onToggled: on => required.on = on
        }
    }
    Component { id: listRow; ListRow { title: "P-101"; subtitle: "Concrete pedestal"; chevron: true; width: 400 } }
    Component { id: menuButton; MenuButton { entries: ["Rename area", { text: "Locked", enabled: false }, "Delete area"] } }
    Component { id: dropDown; DropDown { label: "Type"; width: 300; entries: ["Concrete pedestal", "Concrete footing", "Pipe support"] } }
    Component { id: liveField; LiveField { width: 400 } }
    Component { id: textField; TextInputField { width: 300 } }
    Component {
        id: notesInColumn
        ColumnLayout {
            width: 400
            spacing: 0
            property alias notes: notes
            property alias next: next
            LiveField {
                id: notes
                Layout.fillWidth: true
                label: "Site notes"
                maxLines: 4
                initialText: "Access from the east gate.\nPermit to work needed for the rack."
            }
            Item { id: next; Layout.fillWidth: true; implicitHeight: 10 }
        }
    }
    Component { id: dialogHost; DialogHost {} }
    Component {
        id: tallDialog
        DialogShell {
            title: "Add structures"
            Repeater {
                model: 8
                TextInputField {
                    required property int index
                    label: "Field " + (index + 1)
                }
            }
        }
    }
    Component {
        id: ruledDialog
        DialogShell {
            id: ruled
            title: "Add column"
            confirmText: "OK"
            confirmEnabled: heading.text.trim() !== ""
            confirmValue: heading.text
            initialFocus: heading
            TextInputField { id: heading; label: "Column heading" }
        }
    }
    Item { id: shortWindow; width: 420; height: 300 }

    Component { id: signalSpy; SignalSpy {} }
    property SignalSpy spy

    function spyOn(target, signalName) {
        spy = createTemporaryObject(signalSpy, test, { target: target, signalName: signalName })
    }
    function segmentOf(control, text) {
        return findChild(control, text)
    }
    // The first visible descendant whose text is this text.
    function findChild(item, text) {
        for (let i = 0; i < item.children.length; ++i) {
            const child = item.children[i]
            if (child.visible && child.text === text)
                return child
            const found = findChild(child, text)
            if (found)
                return found
        }
        return null
    }

    function test_ynna_picker_chooses_and_clears_with_the_mouse() {
        const picker = createTemporaryObject(ynna, test, { flagAnswer: "N" })
        spyOn(picker, "chosen")
        compare(picker.value, "")
        mouseClick(segmentOf(picker, "Y"))
        compare(picker.value, "Y")
        mouseClick(segmentOf(picker, "N/A"))
        compare(picker.value, "NA")
        mouseClick(segmentOf(picker, "N/A"))
        compare(picker.value, "")
        compare(spy.count, 3)
        compare(spy.signalArguments[2][0], "")

        // The flag answer is tinted red, any other answer blue.
        mouseClick(segmentOf(picker, "N"))
        fuzzyCompare(picker.tint.r, Theme.flag.r, 0.01)
        fuzzyCompare(picker.tint.a, 0.18, 0.01)
        mouseClick(segmentOf(picker, "Y"))
        fuzzyCompare(picker.tint.b, Theme.accent.b, 0.01)
        fuzzyCompare(picker.tint.a, 0.14, 0.01)
    }

    function test_ynna_picker_by_keyboard() {
        const picker = createTemporaryObject(ynna, test)
        picker.forceActiveFocus(Qt.TabFocusReason)
        verify(picker.activeFocus)
        keyClick(Qt.Key_N)
        compare(picker.value, "N")
        keyClick(Qt.Key_A)
        compare(picker.value, "NA")
        keyClick(Qt.Key_Y)
        compare(picker.value, "Y")
        keyClick(Qt.Key_Y)
        compare(picker.value, "Y", "a key chooses and never clears")
        // Space toggles the segment under the focus; the arrows move it.
        keyClick(Qt.Key_Space)
        compare(picker.value, "")
        keyClick(Qt.Key_Right)
        keyClick(Qt.Key_Right)
        keyClick(Qt.Key_Right)
        keyClick(Qt.Key_Return)
        compare(picker.value, "NA")
        keyClick(Qt.Key_Left)
        keyClick(Qt.Key_Space)
        compare(picker.value, "N")
    }

    function test_ynna_picker_compact_and_not_editable() {
        const wide = createTemporaryObject(ynna, test)
        const compact = createTemporaryObject(ynna, test, { compact: true })
        compare(segmentOf(wide, "N/A").padding, 12)
        compare(segmentOf(compact, "N/A").padding, 6)
        verify(compact.implicitWidth < wide.implicitWidth)
        verify(compact.implicitHeight < wide.implicitHeight)

        const locked = createTemporaryObject(ynna, test, { editable: false, value: "N" })
        spyOn(locked, "chosen")
        mouseClick(segmentOf(locked, "Y"))
        mouseClick(segmentOf(locked, "N"))
        locked.forceActiveFocus()
        keyClick(Qt.Key_Y)
        keyClick(Qt.Key_Space)
        compare(spy.count, 0)
        compare(locked.value, "N")
        compare(locked.activeFocusOnTab, false)
    }

    function test_segmented_switch_keeps_one_segment() {
        const modes = createTemporaryObject(segmented, test, { width: 360 })
        mouseClick(segmentOf(modes, "One"))
        compare(modes.value, "one")
        mouseClick(segmentOf(modes, "A numbered run"))
        compare(modes.value, "run")
        // The segments share the width given.
        compare(segmentOf(modes, "One").width, 180)
    }

    function test_chips_by_mouse_and_keyboard() {
        for (const component of [choiceChip, filterChip]) {
            const chip = createTemporaryObject(component, test, { text: "Major", tint: Qt.rgba(0.7, 0.14, 0.09, 0.18) })
            mouseClick(chip)
            verify(chip.selected)
            compare(String(chip.fill), String(chip.tint))
            chip.forceActiveFocus(Qt.TabFocusReason)
            keyClick(Qt.Key_Space)
            verify(!chip.selected)
            keyClick(Qt.Key_Return)
            verify(chip.selected)
            compare(chip.Accessible.checked, true)

            const compact = createTemporaryObject(component, test, { text: "Major", compact: true })
            verify(compact.implicitHeight < chip.implicitHeight)
            const disabled = createTemporaryObject(component, test, { text: "P3 (Rack 1)", enabled: false })
            mouseClick(disabled)
            verify(!disabled.selected)
        }
    }

    function test_switch_row_toggles_from_anywhere_on_it() {
        required.on = false
        const row = createTemporaryObject(switchRow, test)
        spyOn(row, "toggled")
        mouseClick(row, 20, row.height / 2)
        verify(row.checked)
        compare(spy.signalArguments[0][0], true)
        row.forceActiveFocus(Qt.TabFocusReason)
        keyClick(Qt.Key_Space)
        verify(!row.checked)
        keyClick(Qt.Key_Return)
        verify(row.checked)
        compare(spy.count, 3)
        compare(spy.signalArguments[2][0], true)
    }

    function test_list_row_is_a_button_only_when_tappable() {
        const row = createTemporaryObject(listRow, test)
        spyOn(row, "clicked")
        mouseClick(row)
        row.forceActiveFocus(Qt.TabFocusReason)
        keyClick(Qt.Key_Return)
        keyClick(Qt.Key_Space)
        compare(spy.count, 3)

        const still = createTemporaryObject(listRow, test, { tappable: false })
        spyOn(still, "clicked")
        mouseClick(still)
        still.forceActiveFocus(Qt.TabFocusReason)
        keyClick(Qt.Key_Return)
        compare(spy.count, 0)
        compare(findChild(still, "P-101").Accessible.role, Accessible.StaticText)
    }

    function test_menu_button_by_keyboard_and_mouse() {
        const button = createTemporaryObject(menuButton, test, { x: 600 })
        spyOn(button, "triggered")
        button.forceActiveFocus(Qt.TabFocusReason)
        keyClick(Qt.Key_Return)
        tryCompare(button, "menuOpen", true)
        // The entry that cannot be chosen is passed over.
        keyClick(Qt.Key_Down)
        keyClick(Qt.Key_Return)
        tryCompare(button, "menuOpen", false)
        compare(spy.count, 1)
        compare(spy.signalArguments[0][0], 2)

        keyClick(Qt.Key_Space)
        tryCompare(button, "menuOpen", true)
        keyClick(Qt.Key_Escape)
        tryCompare(button, "menuOpen", false)
        compare(spy.count, 1)

        mouseClick(button)
        tryCompare(button, "menuOpen", true)
        mouseClick(button.menu.itemAt(0))
        tryCompare(button, "menuOpen", false)
        compare(spy.signalArguments[1][0], 0)
    }

    function test_drop_down_by_keyboard() {
        const box = createTemporaryObject(dropDown, test, { currentIndex: 0 })
        spyOn(box, "activated")
        box.forceActiveFocus(Qt.TabFocusReason)
        keyClick(Qt.Key_Space)
        tryCompare(box, "listOpen", true)
        keyClick(Qt.Key_Down)
        keyClick(Qt.Key_Down)
        keyClick(Qt.Key_Return)
        tryCompare(box, "listOpen", false)
        compare(spy.count, 1)
        compare(spy.signalArguments[0][0], 2)
        compare(box.currentText, "Pipe support")
    }

    function test_live_field_takes_its_text_once_and_passes_every_edit() {
        const field = createTemporaryObject(liveField, test, { label: "Client", initialText: "Acme" })
        spyOn(field, "edited")
        field.forceActiveFocus()
        keyClick(Qt.Key_End)
        keyClick(Qt.Key_S)
        compare(spy.count, 1)
        compare(spy.signalArguments[0][0], "Acmes")
        keyClick(Qt.Key_Backspace)
        compare(spy.signalArguments[1][0], "Acme")
        // No commit on Enter, and a new starting text does not replace what is shown.
        keyClick(Qt.Key_Return)
        field.initialText = "Other Pty Ltd"
        compare(field.text, "Acme")
        compare(spy.count, 2)
        compare(field.height, field.implicitHeight)
        verify(field.implicitHeight >= 12 + 40)
    }

    function test_live_field_with_starting_lines_takes_their_height_in_a_layout() {
        const column = createTemporaryObject(notesInColumn, test)
        const single = createTemporaryObject(liveField, test, { label: "Client", initialText: "Acme" })
        waitForRendering(column)
        verify(column.notes.height > single.height)
        compare(column.next.y, column.notes.height)
        compare(column.notes.height, column.notes.implicitHeight)
    }

    function test_live_field_grows_up_to_its_lines_then_scrolls() {
        const field = createTemporaryObject(liveField, test, { label: "Site notes", maxLines: 4 })
        spyOn(field, "edited")
        field.forceActiveFocus()
        const heights = [field.implicitHeight]
        for (let line = 1; line < 6; ++line) {
            keyClick(Qt.Key_X)
            keyClick(Qt.Key_Return)
            heights.push(field.implicitHeight)
        }
        // One line, then two, three and four; a fifth and sixth scroll.
        verify(heights[1] > heights[0])
        verify(heights[2] > heights[1])
        verify(heights[3] > heights[2])
        compare(heights[4], heights[3])
        compare(heights[5], heights[3])
        compare(field.text, "x\nx\nx\nx\nx\n")
        compare(spy.count, 10)
    }

    function test_number_field_lets_only_its_characters_in() {
        const field = createTemporaryObject(textField, test, {
            label: "Crack width", suffix: "mm", allowedCharacters: "[0-9.\\-]", dense: true
        })
        spyOn(field, "accepted")
        field.forceActiveFocus()
        for (const key of [Qt.Key_A, Qt.Key_Minus, Qt.Key_0, Qt.Key_E, Qt.Key_Period, Qt.Key_6, Qt.Key_Comma])
            keyClick(key)
        compare(field.text, "-0.6")
        keyClick(Qt.Key_Return)
        compare(spy.count, 1)
        const plain = createTemporaryObject(textField, test, { label: "Crack width" })
        verify(field.implicitHeight < plain.implicitHeight)
    }

    function test_field_error_state() {
        const field = createTemporaryObject(textField, test, { label: "To", helperText: "Check the numbers.", error: true })
        const helper = findChild(field, "Check the numbers.")
        verify(helper !== null)
        compare(String(helper.color), String(Theme.flag))
    }

    function test_dialog_scrolls_in_a_short_window_and_brings_the_focus_into_view() {
        const dialog = createTemporaryObject(tallDialog, test, { parent: shortWindow })
        dialog.open()
        tryCompare(dialog, "opened", true)
        compare(dialog.width, 420 - 48)
        verify(dialog.height <= 300 - 48)
        const content = dialog.scrollArea
        verify(content.contentHeight > content.height)
        compare(content.contentY, 0)
        const last = findChild(content, "Field 8")
        verify(last !== null)
        findChild(content, "Field 1").forceActiveFocus()
        for (let i = 0; i < 7; ++i)
            keyClick(Qt.Key_Tab)
        verify(content.contentY > 0)
        keyClick(Qt.Key_Escape)
    }

    function test_enter_confirms_only_when_the_dialog_allows_it() {
        const dialog = createTemporaryObject(ruledDialog, test)
        spyOn(dialog, "finished")
        dialog.open()
        tryCompare(dialog, "opened", true)
        keyClick(Qt.Key_Return)
        compare(spy.count, 0)
        keyClick(Qt.Key_P)
        keyClick(Qt.Key_Return)
        compare(spy.count, 1)
        compare(spy.signalArguments[0][0], "p")
        tryCompare(dialog, "visible", false)
    }

    function test_date_picker_through_the_host_by_keyboard() {
        const host = createTemporaryObject(dialogHost, test, { dialogs: testSupport.windowDialogs, width: 900, height: 700 })
        testSupport.pickDate("2026-12-16")
        tryVerify(() => host.current !== null && host.current.opened)
        const dialog = host.current
        compare(findChild(dialog.contentItem, "December 2026") !== null, true)
        compare(findChild(dialog.contentItem, "Wed, Dec 16") !== null, true)
        keyClick(Qt.Key_Right)
        keyClick(Qt.Key_Down)
        compare(dialog.model.selectedText, "Thu, Dec 24")
        keyClick(Qt.Key_PageDown)
        compare(dialog.model.monthTitle, "January 2027")
        keyClick(Qt.Key_Return)
        tryCompare(testSupport, "lastAnswer", "date:2027-01-24")

        testSupport.pickDate("2026-12-16")
        tryVerify(() => host.current !== null && host.current.opened)
        mouseClick(findChild(host.current.contentItem, "3"))
        compare(host.current.model.selectedText, "Thu, Dec 3")
        keyClick(Qt.Key_Escape)
        tryCompare(testSupport, "lastAnswer", "none")
    }

    // Every edit of the name saves a job of about 1 MB; a burst of typing keeps the field's
    // focus, caret and text, refreshes the job's screen once per turn of the event loop, and
    // leaves the whole text stored.
    function test_burst_of_typing_saves_every_key_of_a_large_job() {
        const project = testSupport.largeProject()
        verify(project.storedSize() > 1000000)
        const start = project.name
        const field = createTemporaryObject(liveField, test, {
            label: "Project name", initialText: Qt.binding(() => project.name), width: 400
        })
        field.edited.connect(text => project.rename(text))
        field.forceActiveFocus()
        keyClick(Qt.Key_End)
        const refreshesBefore = project.refreshCount()
        const letters = "abcdefghijklmnopqrstuvwxyz 0123456789"
        let typed = ""
        for (let i = 0; i < 200; ++i)
            typed += letters[i % letters.length]
        // A real keyboard leaves the event loop a turn every few keys.
        testSupport.typeBurst(field, typed, 5)
        compare(field.text, start + typed)
        verify(field.editing)
        compare(field.cursorPosition, field.text.length)
        const refreshes = project.refreshCount() - refreshesBefore
        verify(refreshes > 0)
        verify(refreshes <= 50, "refreshed " + refreshes + " times for 200 keys")
        compare(project.storedName(), start + typed)
    }
}
