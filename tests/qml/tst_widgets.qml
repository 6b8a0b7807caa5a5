import QtQuick
import QtQuick.Layouts
import QtTest
import Kestrova

// Every shared display piece, made with sample values.
TestCase {
    id: test
    name: "Widgets"
    width: 900
    height: 700
    when: windowShown
    visible: true

    Component { id: planBar; PlanBar {} }
    Component { id: tag; Tag {} }
    Component { id: plainText; PlainText {} }
    Component { id: statusIcon; StatusIcon {} }
    Component { id: lockedBanner; LockedBanner {} }
    Component { id: photoThumb; PhotoThumb {} }
    Component { id: glassCard; GlassCard { Text { text: "Inside" } } }
    Component { id: stepWithBody; StepSection { step: 2; title: "Areas"; subtitle: "Where the structures are"; Text { text: "Body" } } }
    Component { id: stepAlone; StepSection { title: "Plain" } }
    Component { id: numberBadge; NumberBadge {} }
    Component { id: contentColumn; ContentColumn { Rectangle { Layout.fillWidth: true; implicitHeight: 50 } } }
    Component { id: siteBackground; SiteBackground {} }
    Component { id: brandMark; BrandMark {} }
    Component { id: logo; Logo {} }
    Component { id: appBar; AppBar { title: "Tests" } }
    Component { id: screenPage; ScreenPage { pageTitle: "Page" } }
    Component { id: pillButton; PillButton {} }
    Component { id: iconButton; IconButton {} }
    Component { id: floatingButton; FloatingButton {} }
    Component { id: snackBar; SnackBar {} }
    Component { id: frosted; FrostedFlexibleSpace {} }
    Component { id: transitions; SitePageTransitions {} }
    Component { id: plainPage; PlainPage {} }
    Component { id: heldElsewhere; HeldElsewhere {} }

    function test_plan_bar_legend() {
        const bar = createTemporaryObject(planBar, test, { counts: testSupport.planCounts(3, 0, 1, 0, 2), legend: true, barHeight: 12, width: 600 })
        verify(bar)
        compare(bar.counts.resolvedLine, "4 of 6 tests resolved")
        compare(bar.counts.segments.length, 3)
        compare(bar.counts.segments[0].legend, "3 Done")
        compare(bar.counts.segments[2].legend, "2 not started")

        const empty = createTemporaryObject(planBar, test, { counts: testSupport.planCounts(0, 0, 0, 0, 0), legend: true, width: 600 })
        compare(empty.counts.resolvedLine, "0 of 0 tests resolved")
        compare(empty.counts.segments.length, 0)
    }

    function test_small_pieces() {
        const flags = createTemporaryObject(tag, test, { text: "2 flags", tone: Theme.flag })
        compare(String(flags.color), String(Theme.flagSoft))
        const statuses = [[PlanStatus.NotStarted, "notStarted", "Not started"], [PlanStatus.InProgress, "inProgress", "In progress"],
                          [PlanStatus.Done, "done", "Done"], [PlanStatus.LeftWithReason, "leftWithReason", "Not done (reason given)"],
                          [PlanStatus.Skipped, "skipped", "Skipped"]]
        for (const [status, name, label] of statuses) {
            const icon = createTemporaryObject(statusIcon, test, { status: status, size: 22 })
            compare(icon.width, 22)
            compare(icon.name, "status_" + name)
            compare(icon.Accessible.name, label)
        }
        compare(Theme.statusColor(PlanStatus.Done), Theme.done)
        compare(Theme.statusLabel(99), "")
        compare(BlockKind.Readings, 7)
        const badge = createTemporaryObject(numberBadge, test, { number: 3 })
        compare(badge.width, 30)
        compare(badge.Accessible.name, "3")
        const plain = createTemporaryObject(plainText, test, { text: "None yet." })
        compare(plain.font.pixelSize, 14)
        compare(plain.Accessible.name, "None yet.")
        compare(createTemporaryObject(plainText, test, { text: "1 Done", style: Theme.caption }).font.pixelSize, 12)
        verify(createTemporaryObject(brandMark, test, { width: 300 }))
        verify(createTemporaryObject(logo, test))
        verify(createTemporaryObject(siteBackground, test, { width: 400, height: 300 }))
        verify(createTemporaryObject(transitions, test, { width: 400 }))
        verify(createTemporaryObject(heldElsewhere, test, { message: "Kestrova is already open with this data folder.", width: 400, height: 300 }))
    }

    function test_locked_banner_takes_no_space_without_text() {
        const none = createTemporaryObject(lockedBanner, test, { width: 600 })
        compare(none.implicitHeight, 0)
        compare(none.visible, false)
        const shown = createTemporaryObject(lockedBanner, test, { width: 600, text: "Report version 1 approved. This job is locked; start a new version from the report to make changes." })
        verify(shown.implicitHeight > 0)
    }

    function test_photo_thumb_shows_the_picture_or_the_placeholder() {
        const missing = createTemporaryObject(photoThumb, test, { photos: testSupport.scope.photos, fileId: "4c6f1d2e-missing", size: 64 })
        const nothing = missing.children[1]
        tryCompare(nothing, "loading", false)
        compare(nothing.ready, false)
        compare(missing.children[0].visible, true)

        const stored = createTemporaryObject(photoThumb, test, { photos: testSupport.scope.photos, fileId: testSupport.storedPhoto(), size: 64 })
        const picture = stored.children[1]
        // A size that grows after the first decode starts another; wait for the last.
        tryCompare(picture, "loading", false)
        compare(picture.ready, true)
        compare(stored.children[0].visible, false)
    }

    function test_cards_and_sections() {
        const card = createTemporaryObject(glassCard, test, { width: 300, tappable: true, accessibleName: "Card" })
        let taps = 0
        card.tapped.connect(() => taps++)
        mouseClick(card)
        compare(taps, 1)

        const withBody = createTemporaryObject(stepWithBody, test, { width: 500 })
        const alone = createTemporaryObject(stepAlone, test, { width: 500 })
        verify(withBody.implicitHeight > alone.implicitHeight)
    }

    function test_page_parts() {
        verify(createTemporaryObject(contentColumn, test, { width: 800, height: 400 }))
        verify(createTemporaryObject(appBar, test, { width: 800 }))
        verify(createTemporaryObject(screenPage, test, { width: 800, height: 400 }))
        const page = createTemporaryObject(plainPage, test, { controller: testSupport.plainScreen("EX-001"), width: 800, height: 400 })
        verify(page)
        verify(createTemporaryObject(frosted, test, { width: 800, height: 64, source: page }))
    }

    function test_buttons() {
        const filled = createTemporaryObject(pillButton, test, { text: "OK" })
        verify(filled.width > 0)
        verify(createTemporaryObject(pillButton, test, { text: "Cancel", kind: "outlined" }))
        verify(createTemporaryObject(pillButton, test, { text: "More", kind: "text", iconName: "globe" }))
        const icon = createTemporaryObject(iconButton, test, { iconName: "sparkle", tip: "Load example" })
        compare(icon.Accessible.name, "Load example")
        const fab = createTemporaryObject(floatingButton, test, { iconName: "construction", text: "Build a new test" })
        let clicks = 0
        fab.clicked.connect(() => clicks++)
        mouseClick(fab)
        compare(clicks, 1)
    }

    function test_snack_bar_shows_the_message() {
        const bar = createTemporaryObject(snackBar, test, { messages: testSupport.scope.messages })
        compare(bar.showing, false)
        compare(bar.visible, false)
        testSupport.showMessage("Export failed: disk full")
        tryCompare(bar, "opacity", 1)
        verify(bar.visible)
        compare(bar.Accessible.name, "Export failed: disk full")
        testSupport.scope.messages.dismiss()
        tryCompare(bar, "visible", false)
    }
}
