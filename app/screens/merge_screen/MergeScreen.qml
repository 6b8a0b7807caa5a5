import QtQuick
import Kestrova

// A conflict copy beside the job it copies: what differs, grouped by area, structure and test,
// the side taken for each, and "Merge". The list makes only the rows in view; Tab and
// Shift+Tab go through every difference's options in order, bringing each into view.
ListPage {
    id: page

    required property MergeController controller

    pageTitle: page.controller.title
    model: page.controller.rows
    onBack: page.controller.back()

    // The row (delegate) an item is in, or null.
    function rowOf(item: Item): Item {
        let up = item
        while (up && up.parent !== page.list.contentItem)
            up = up.parent
        return up && up.parent === page.list.contentItem && up instanceof MergeRowView ? up : null
    }
    // The header's last control, from which Tab goes to the first difference.
    property Item headerLast: null

    // Gives the keyboard to the options of the first difference from `index` on (forward) or
    // back; false when there is none.
    function focusRow(index: int, forward: bool): bool {
        for (; index >= 0 && index < page.list.count; index += forward ? 1 : -1) {
            page.list.positionViewAtIndex(index, ListView.Contain)
            const there = page.list.itemAtIndex(index) as MergeRowView
            if (there && there.choiceItem) {
                there.choiceItem.forceActiveFocus(forward ? Qt.TabFocusReason : Qt.BacktabFocusReason)
                return true
            }
        }
        return false
    }
    // Tab (forward) or Shift+Tab in the list: from the header's last control to the first
    // difference, and from one difference's options to the next's, in list order; false when
    // the key goes on as usual.
    function tab(forward: bool): bool {
        const focused = Window.activeFocusItem
        if (forward && focused && focused === page.headerLast) {
            page.list.positionViewAtBeginning()
            return focusRow(0, true)
        }
        const row = rowOf(focused) as MergeRowView
        if (!row)
            return false
        if (focusRow(row.index + (forward ? 1 : -1), forward))
            return true
        if (!forward && page.headerLast && page.headerLast.visible) {
            page.list.positionViewAtBeginning()
            page.headerLast.forceActiveFocus(Qt.BacktabFocusReason)
            return true
        }
        return false
    }
    // Keeps the options with the keyboard in view, clear of the bar and the button.
    function reveal(item: Item) {
        if (!item || !rowOf(item))
            return
        const top = item.mapToItem(page.list.contentItem, 0, 0).y
        const bottom = top + item.height
        const viewTop = page.list.contentY + page.barHeight
        const viewBottom = page.list.contentY + page.list.height - mergeButton.height - Theme.space10
        let wanted = page.list.contentY
        if (top < viewTop)
            wanted = top - page.barHeight - Theme.space6
        else if (bottom > viewBottom)
            wanted = bottom - page.list.height + mergeButton.height + 2 * Theme.space10
        const last = page.list.originY + Math.max(0, page.list.contentHeight - page.list.height)
        page.list.contentY = Math.max(page.list.originY, Math.min(wanted, last))
    }

    Connections {
        target: page.Window.window
        function onActiveFocusItemChanged() {
            page.reveal(page.Window.activeFocusItem)
        }
    }
    FormTabKeys {
        scope: page
    }

    // The header and the rows read this page's ids: Qt 6.4 makes them in the page's context
    // but has no way yet to declare that to qmllint.
    // qmllint disable unqualified
    header: Column {
        // Its texts wrap once the column has its width: a list still at its top stays there.
        property real laidOut: 0
        onHeightChanged: {
            if (page.list.contentY <= page.list.originY + laidOut)
                page.list.positionViewAtBeginning()
            laidOut = height
        }
        x: page.columnX
        width: page.columnWidth
        topPadding: page.barHeight + Theme.space8
        bottomPadding: Theme.space6
        spacing: Theme.space6
        LockedBanner {
            width: parent.width
            text: page.controller.blocked
            refusal: true
        }
        PlainText {
            width: parent.width
            visible: text !== ""
            text: page.controller.intro
            color: Theme.muted
            wrapMode: Text.Wrap
        }
        Text {
            width: parent.width
            visible: text !== ""
            text: page.controller.choicesLeft
            color: Theme.ink
            font: Theme.itemTitle
            wrapMode: Text.Wrap
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        Flow {
            width: parent.width
            visible: page.controller.hasChoices
            spacing: Theme.space4
            PillButton {
                kind: "outlined"
                text: "Take the job's version of all"
                onClicked: page.controller.preferForAll("original")
            }
            PillButton {
                id: copyAll
                kind: "outlined"
                text: "Take the copy's version of all"
                onClicked: page.controller.preferForAll("copy")
                Component.onCompleted: page.headerLast = copyAll
            }
        }
    }

    delegate: MergeRowView {
        x: page.columnX
        width: page.columnWidth
        controller: page.controller
    }

    footer: Item {
        width: page.list.width
        height: 96
    }
    // qmllint enable unqualified

    floatingButton: FloatingButton {
        id: mergeButton
        iconName: "check"
        text: "Merge"
        enabled: page.controller.canMerge
        opacity: enabled ? 1 : 0.5
        onClicked: page.controller.merge()
    }
}
