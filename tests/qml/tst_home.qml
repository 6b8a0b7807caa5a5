import QtQuick
import QtQuick.Controls.Basic
import QtTest
import Kestrova

// The shell and the home screen at 1280 by 720, with the example job.
TestCase {
    id: test
    name: "Home"
    width: 1280
    height: 720
    when: windowShown
    visible: true

    Component {
        id: appComponent
        QuorvelApp {}
    }
    Component {
        id: homeComponent
        HomeScreen {}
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
    function named(item, name) {
        return childOf(item, c => c.objectName === name)
    }
    // The home screen's controller, on its first page.
    function home(scope) {
        const controller = scope.navigator.rootScreen()
        controller.currentIndex = 0
        return controller
    }
    function withText(item, text) {
        return childOf(item, c => c.text === text && c.visible)
    }

    function test_app_starts_on_the_home_screen_and_navigates() {
        const app = createTemporaryObject(appComponent, test, { scope: testSupport.scope, width: 1280, height: 720 })
        verify(app)
        const stack = childOf(app, c => c instanceof StackView)
        verify(stack)
        tryCompare(stack, "depth", 1)
        verify(withText(app, "Start a new project"))

        testSupport.scope.navigator.rootScreen().back()  // nothing under the home screen
        compare(stack.depth, 1)
    }

    function test_rail_and_pages() {
        const home = createTemporaryObject(homeComponent, test, { controller: test.home(testSupport.scope), width: 1280, height: 720 })
        verify(home)
        compare(home.rail, true)
        verify(withText(home, "Open from zip"))
        verify(withText(home, "EX-001 · Pipe rack pedestals (example)"))
        compare(withText(home, "None yet. Start one, or tap Load example to look around."), null)

        const tests = withText(home, "Tests")
        mouseClick(tests)
        tryVerify(() => withText(home, "Build a new test") !== null)
        verify(withText(home, "Check for cracking"))
        compare(withText(home, "Start a new project"), null)

        mouseClick(withText(home, "About"))
        tryVerify(() => withText(home, "Help and support") !== null)
        verify(withText(home, "Storage"))
    }

    function test_empty_list_says_so() {
        const home = createTemporaryObject(homeComponent, test, { controller: test.home(testSupport.emptyScope), width: 1280, height: 720 })
        tryVerify(() => withText(home, "None yet. Start one, or tap Load example to look around.") !== null)
        verify(withText(home, "Recent projects"))
    }

    function test_big_actions_side_by_side() {
        const home = createTemporaryObject(homeComponent, test, { controller: test.home(testSupport.scope), width: 1280, height: 720 })
        const start = childOf(home, c => c.title === "Start a new project")
        const open = childOf(home, c => c.title === "Open from zip")
        verify(start && open)
        tryVerify(() => start.width > 0 && open.y === start.y)
        compare(start.width, open.width)
        compare(start.height, open.height)
        verify(start.height >= 132)
    }
}
