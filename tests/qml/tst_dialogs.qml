import QtQuick
import QtTest
import Kestrova

// The dialogs: as controls on their own, and through the hosts that show what C++ asks for.
TestCase {
    id: test
    name: "Dialogs"
    width: 900
    height: 700
    when: windowShown
    visible: true

    Component { id: askText; AskTextDialog {} }
    Component { id: confirm; ConfirmDialog {} }
    Component { id: bottomSheet; BottomSheet {} }
    Component { id: dialogHost; DialogHost {} }
    Component { id: fileDialogHost; FileDialogHost {} }

    SignalSpy { id: finished; signalName: "finished" }

    function open(component, properties) {
        const dialog = createTemporaryObject(component, test, properties)
        finished.clear()
        finished.target = dialog
        dialog.open()
        tryCompare(dialog, "opened", true)
        return dialog
    }

    function test_ask_text_escape_gives_none() {
        const dialog = open(askText, { title: "New area", initial: "Area 2", label: "e.g. Pipe rack 1, Tank farm, Level 2" })
        keyClick(Qt.Key_Escape)
        tryCompare(finished, "count", 1)
        compare(finished.signalArguments[0][0], null)
    }

    function test_ask_text_ok_with_an_empty_field_gives_the_empty_text() {
        const dialog = open(askText, { title: "New area", initial: "Area 2" })
        keyClick(Qt.Key_A, Qt.ControlModifier)
        keyClick(Qt.Key_Delete)
        mouseClick(childWithText(dialog.footer, "OK"))
        tryCompare(finished, "count", 1)
        compare(finished.signalArguments[0][0], "")
    }

    function test_ask_text_enter_gives_the_text_as_typed() {
        open(askText, { title: "Rename", initial: "Pipe rack " })
        keyClick(Qt.Key_End)
        keyClick(Qt.Key_2)
        keyClick(Qt.Key_Space)
        keyClick(Qt.Key_Return)
        tryCompare(finished, "count", 1)
        compare(finished.signalArguments[0][0], "Pipe rack 2 ")
    }

    function test_confirm_dismissed_by_a_click_outside_is_false() {
        open(confirm, { title: "Delete photo?", message: "It is removed from this device." })
        mouseClick(test, 5, 5)
        tryCompare(finished, "count", 1)
        compare(finished.signalArguments[0][0], false)
    }

    function test_photo_sheet_without_camera_offers_image_files_only() {
        const sheet = open(bottomSheet, { title: "Photo of P-101", rows: testSupport.photoChoices(false) })
        verify(childWithText(sheet.contentItem, "Choose image file"))
        compare(childWithText(sheet.contentItem, "Take photo"), null)
        mouseClick(childWithText(sheet.contentItem, "Choose image file"))
        tryCompare(finished, "count", 1)
        compare(finished.signalArguments[0][0], 0)
    }

    function test_host_shows_what_cpp_asks_and_hands_back_the_answer() {
        const host = createTemporaryObject(dialogHost, test, { dialogs: testSupport.windowDialogs, width: 900, height: 700 })
        testSupport.askText("Area 1", "Rename area")
        tryVerify(() => host.current !== null && host.current.opened)
        keyClick(Qt.Key_Return)
        tryCompare(testSupport, "lastAnswer", "text:Area 1")

        testSupport.confirm("Delete this structure?")
        tryVerify(() => host.current !== null && host.current.opened && host.current.title === "Delete this structure?")
        keyClick(Qt.Key_Escape)
        tryCompare(testSupport, "lastAnswer", "no")
    }

    function test_file_dialog_host_answers_a_cancel_with_none() {
        const host = createTemporaryObject(fileDialogHost, test, { files: testSupport.windowFileDialogs })
        testSupport.pickZip()
        tryVerify(() => host.shown !== null)
        const dialog = host.shown
        compare(dialog.nameFilters[0], "Project zip (*.zip)")
        dialog.reject()
        tryCompare(testSupport, "lastAnswer", "none")
    }

    function childWithText(item, text) {
        if (!item)
            return null
        for (let i = 0; i < item.children.length; ++i) {
            const child = item.children[i]
            if (child.text === text && child.visible)
                return child
            const found = childWithText(child, text)
            if (found)
                return found
        }
        return null
    }
}
