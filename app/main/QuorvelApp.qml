import QtQuick
import QtQuick.Controls.Basic
import Kestrova

// The root of the screens: one navigation stack whose first page is the home screen, each
// page on its own site background; the message line and the dialogs above it all.
Item {
    id: root

    required property AppScope scope

    SitePageTransitions {
        id: transitions
        width: stack.width
    }

    StackView {
        id: stack
        anchors.fill: parent
        pushEnter: transitions.pushEnter
        pushExit: transitions.pushExit
        popEnter: transitions.popEnter
        popExit: transitions.popExit
        Component.onCompleted: push(sitePage, {
            navigator: root.scope.navigator,
            page: root.scope.navigator.rootPage(),
            controller: root.scope.navigator.rootScreen()
        }, StackView.Immediate)
    }

    Component {
        id: sitePage
        SitePage {}
    }

    Connections {
        target: root.scope.navigator
        function onPushRequested(page: url, screen: QtObject) {
            stack.push(sitePage, { navigator: root.scope.navigator, page: page, controller: screen })
        }
        function onPopRequested() {
            if (stack.depth > 1)
                stack.pop()
        }
    }

    SnackBar {
        messages: root.scope.messages
    }
    DialogHost {
        anchors.fill: parent
        dialogs: root.scope.windowDialogs
    }
    FileDialogHost {
        files: root.scope.windowFileDialogs
    }
}
