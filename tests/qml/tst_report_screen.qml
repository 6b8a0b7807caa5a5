import QtQuick
import QtQuick.Controls.Basic
import QtTest
import Kestrova

// The report page side by side and as tabs, its preview, and the approval and print dialogs.
TestCase {
    id: test
    name: "ReportScreen"
    width: 1280
    height: 720
    when: windowShown
    visible: true

    Component {
        id: pageComponent
        ReportScreen {}
    }
    Component {
        id: approvalComponent
        ApprovalDialog {}
    }
    Component {
        id: printComponent
        PrintDialog {}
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

    function test_side_by_side_from_900() {
        const controller = testSupport.reportScreen(true)
        const page = createTemporaryObject(pageComponent, test, { controller: controller, width: 900, height: 720 })
        verify(page.split)
        const review = childOf(page, c => c instanceof ReportReviewColumn)
        const preview = childOf(page, c => c instanceof ReportPreviewPane)
        compare(review.width, 380)
        compare(preview.x, 381)
        verify(review.visible && preview.visible)
        compare(childOf(page, c => c instanceof TabBar).visible, false)
        compare(preview.color, Qt.color("#F2F4F7"))
        verify(withText(page, "Approve report"))
        verify(withText(page, "Check every structure before you approve"))
        const open = withText(page, "5 planned tests are still open. They show as not done in the report.")
        verify(open)
        compare(open.color, Theme.reason)

        // The pages come, each at most 760 wide, and are drawn at the width shown.
        tryVerify(() => childOf(preview, c => c instanceof ReportPageItem && c.drawn) !== null, 60000)
        const sheet = childOf(preview, c => c instanceof ReportPageItem)
        verify(sheet.width <= 760)
        verify(sheet.height > sheet.width)
    }

    function test_tabs_below_900() {
        const controller = testSupport.reportScreen(true)
        const page = createTemporaryObject(pageComponent, test, { controller: controller, width: 899, height: 860 })
        verify(!page.split)
        const tabs = childOf(page, c => c instanceof TabBar)
        verify(tabs.visible)
        const review = childOf(page, c => c instanceof ReportReviewColumn)
        const preview = childOf(page, c => c instanceof ReportPreviewPane)
        verify(review.visible)
        verify(!preview.visible)
        compare(review.width, 899)
        tabs.currentIndex = 1
        verify(!review.visible)
        verify(preview.visible)
        compare(preview.width, 899)
    }

    function test_job_without_structures_cannot_be_approved() {
        const page = createTemporaryObject(pageComponent, test, { controller: testSupport.reportScreen(false), width: 1280, height: 720 })
        const button = withText(page, "Approve report")
        verify(button)
        verify(!button.enabled)
        verify(withText(page, "Add structures first."))
    }

    function test_approval_dialog_follows_its_rules() {
        const model = testSupport.approvalModel("Your name")
        const dialog = createTemporaryObject(approvalComponent, test, { model: model, title: "Approve report version 1" })
        dialog.open()
        tryVerify(() => dialog.opened)
        compare(dialog.width, 420)
        compare(dialog.confirmText, "Approve and lock")
        verify(!dialog.confirmEnabled)
        const box = childOf(dialog.contentItem, c => c instanceof TickBox)
        verify(box)
        compare(box.checked, false)
        compare(box.text, "I have reviewed every finding, photo and reading in this report.")
        model.signature = "Ann"
        verify(!dialog.confirmEnabled)
        mouseClick(box)
        verify(model.reviewed)
        verify(dialog.confirmEnabled)
        model.name = "  "
        verify(!dialog.confirmEnabled)
        dialog.close()
    }

    function test_print_dialog_answers_printer_and_copies() {
        const dialog = createTemporaryObject(printComponent, test, { title: "Print", printers: ["Office printer", "Plan printer"] })
        dialog.open()
        tryVerify(() => dialog.opened)
        compare(dialog.confirmValue.printer, "Office printer")
        compare(dialog.confirmValue.copies, 1)
        dialog.close()
    }
}
