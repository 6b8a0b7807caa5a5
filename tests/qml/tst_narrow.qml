import QtQuick
import QtTest
import Kestrova

// The home screen in a narrow window: the bottom bar, a compact hero, stacked actions.
TestCase {
    id: test
    name: "Narrow"
    width: 420
    height: 860
    when: windowShown
    visible: true

    Component {
        id: homeComponent
        HomeScreen {}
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

    function test_bottom_bar_compact_hero_and_stacked_actions() {
        const controller = testSupport.scope.navigator.rootScreen()
        controller.currentIndex = 0
        const home = createTemporaryObject(homeComponent, test, { controller: controller, width: 420, height: 860 })
        compare(home.rail, false)
        const hero = childOf(home, c => c.compact !== undefined && c.verticalPadding !== undefined)
        verify(hero)
        compare(hero.compact, true)
        const start = childOf(home, c => c.title === "Start a new project")
        const open = childOf(home, c => c.title === "Open from zip")
        tryVerify(() => start.width > 0 && open.y > start.y)
        compare(start.x, open.x)
        const tab = childOf(home, c => c.text === "About" && c.visible)
        verify(tab)
        verify(tab.mapToItem(home, 0, 0).y > 860 - 100)
    }
}
