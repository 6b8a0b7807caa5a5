import QtQuick
import QtQuick.Controls.Basic
import Qt.labs.qmlmodels
import Kestrova

// The list of a record form's blocks, each with its input; only the blocks in view (and a
// little beyond) are made. Tab and Shift+Tab move through the inputs in form order, bringing
// the next block into view; the list scrolls to keep the input with the keyboard in view.
//
// The record screen shows it as its page, with its own header and footer around the blocks;
// the template builder's preview sets `interactive: false` and `height: contentHeight`.
ListView {
    id: list

    property RecordForm form
    // The application state, which gives the photos' pictures (AppScope's `photos`).
    property QtObject photoSource
    // Where the blocks stand across the list.
    property real blockX: 0
    property real blockWidth: width
    // Room at the top and bottom that bars cover: an input is brought into view clear of it.
    property real coveredTop: 0
    property real coveredBottom: 0

    // The block (delegate) an item is in, or null.
    function blockOf(item: Item): Item {
        let up = item
        while (up && up.parent !== list.contentItem)
            up = up.parent
        return up && up.parent === list.contentItem && up instanceof FormBlock ? up : null
    }
    // The items of a block that Tab stops at, in order.
    function stops(block: Item) {
        const found = []
        const walk = item => {
            for (let i = 0; i < item.children.length; ++i) {
                const child = item.children[i]
                if (!child.visible || !child.enabled)
                    continue
                if (child.activeFocusOnTab)
                    found.push(child)
                walk(child)
            }
        }
        walk(block)
        return found
    }
    // Tab (forward) or Shift+Tab from the input with the keyboard; false when the key should
    // leave the form.
    function tab(forward: bool): bool {
        const focused = Window.activeFocusItem
        const block = blockOf(focused)
        if (!block)
            return false
        const here = stops(block)
        // The stop the focused item is, or is inside of (isAncestorOf cannot be called from QML).
        const holds = stop => {
            for (let up = focused; up; up = up.parent) {
                if (up === stop)
                    return true
            }
            return false
        }
        let at = here.findIndex(holds)
        const next = forward ? at + 1 : (at < 0 ? here.length - 1 : at - 1)
        if (next >= 0 && next < here.length) {
            here[next].forceActiveFocus(forward ? Qt.TabFocusReason : Qt.BacktabFocusReason)
            return true
        }
        for (let index = (block as FormBlock).index + (forward ? 1 : -1);
             index >= 0 && index < list.count; index += forward ? 1 : -1) {
            list.positionViewAtIndex(index, ListView.Contain)
            const item = list.itemAtIndex(index)
            const there = item ? stops(item) : []
            if (there.length > 0) {
                there[forward ? 0 : there.length - 1].forceActiveFocus(
                    forward ? Qt.TabFocusReason : Qt.BacktabFocusReason)
                return true
            }
        }
        return false
    }
    // Scrolls so that the item with the keyboard is in view, clear of the bars.
    function reveal(item: Item) {
        if (!item || !list.interactive || !blockOf(item))
            return
        const top = item.mapToItem(list.contentItem, 0, 0).y
        const bottom = top + item.height
        const viewTop = list.contentY + list.coveredTop
        const viewBottom = list.contentY + list.height - list.coveredBottom
        let wanted = list.contentY
        if (top < viewTop)
            wanted = top - list.coveredTop - Theme.space6
        else if (bottom > viewBottom)
            wanted = Math.min(bottom - list.height + list.coveredBottom + 12, top - list.coveredTop - 12)
        const last = list.originY + Math.max(0, list.contentHeight - list.height)
        list.contentY = Math.max(list.originY, Math.min(wanted, last))
    }

    model: form ? form.rows : null
    clip: true
    cacheBuffer: 400
    boundsBehavior: Flickable.StopAtBounds
    ScrollBar.vertical: ScrollBar {}

    // What is kept in view while it has the keyboard: the whole field (its label, box and
    // helper line) that the item with the focus is in, or that item; and again as it grows.
    property Item kept: null

    function keptPart(item: Item): Item {
        let up = item
        while (up && up.parent !== list.contentItem && !(up instanceof TextInputField))
            up = up.parent
        return up instanceof TextInputField ? up : item
    }

    Connections {
        target: list.Window.window
        function onActiveFocusItemChanged() {
            const item = list.Window.activeFocusItem
            list.kept = list.blockOf(item) ? list.keptPart(item) : null
            list.reveal(list.kept)
        }
    }
    Connections {
        target: list.kept
        function onHeightChanged() {
            list.reveal(list.kept)
        }
    }
    FormTabKeys {
        scope: list
    }
    // A block filled from last time was made again: the keyboard goes to its input, in place
    // of the button that was pressed and is gone.
    Connections {
        target: list.form
        function onCopiedIn(row: int) {
            list.forceLayout()
            list.positionViewAtIndex(row, ListView.Contain)
            const item = list.itemAtIndex(row)
            const there = item ? list.stops(item) : []
            if (there.length > 0)
                there[0].forceActiveFocus(Qt.OtherFocusReason)
        }
    }

    // Each block reads the list: Qt 6.4 makes delegates in this file's context but has no way
    // yet to declare that to qmllint.
    // qmllint disable unqualified
    delegate: DelegateChooser {
        role: "blockKind"
        DelegateChoice {
            roleValue: BlockKind.Header
            HeaderBlock {
                x: list.blockX
                width: list.blockWidth
                form: list.form
            }
        }
        DelegateChoice {
            roleValue: BlockKind.Instruction
            InstructionBlock {
                x: list.blockX
                width: list.blockWidth
                form: list.form
            }
        }
        DelegateChoice {
            roleValue: BlockKind.YesNoNa
            QuestionBlock {
                x: list.blockX
                width: list.blockWidth
                form: list.form
            }
        }
        DelegateChoice {
            roleValue: BlockKind.Choice
            ChoiceBlock {
                x: list.blockX
                width: list.blockWidth
                form: list.form
            }
        }
        DelegateChoice {
            roleValue: BlockKind.Multi
            MultiBlock {
                x: list.blockX
                width: list.blockWidth
                form: list.form
            }
        }
        DelegateChoice {
            roleValue: BlockKind.Number
            NumberInput {
                x: list.blockX
                width: list.blockWidth
                form: list.form
            }
        }
        DelegateChoice {
            roleValue: BlockKind.Text
            FormTextInput {
                x: list.blockX
                width: list.blockWidth
                form: list.form
            }
        }
        DelegateChoice {
            roleValue: BlockKind.Readings
            SeriesInput {
                x: list.blockX
                width: list.blockWidth
                form: list.form
            }
        }
        DelegateChoice {
            roleValue: BlockKind.Table
            TableInput {
                x: list.blockX
                width: list.blockWidth
                form: list.form
            }
        }
        DelegateChoice {
            roleValue: BlockKind.Photo
            PhotoBlock {
                x: list.blockX
                width: list.blockWidth
                form: list.form
                photoSource: list.photoSource
            }
        }
    }
    // qmllint enable unqualified
}
