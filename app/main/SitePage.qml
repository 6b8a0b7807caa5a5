import QtQuick
import Kestrova

// A screen of the navigation stack on its own site background: the screen's page, made with
// the screen's controller. The page owns the controller from then on, so the controller goes
// when the StackView is done with the page.
SiteBackground {
    id: frame

    required property Navigator navigator
    required property url page
    required property QtObject controller

    Loader {
        id: loader
        anchors.fill: parent
        focus: true
        Component.onCompleted: setSource(frame.page, { controller: frame.controller })
        onLoaded: frame.navigator.adopt(frame.controller, frame)
    }
}
