import QtQuick
import QtQuick.Controls.Basic
import Kestrova

// A page of the navigation stack on its own site background: the page file is loaded with
// its properties, and told whether it is the page on top.
SiteBackground {
    id: frame

    required property url page
    required property var properties

    Loader {
        id: loader
        anchors.fill: parent
        Component.onCompleted: setSource(frame.page, frame.properties)
    }
    Binding {
        target: loader.item
        property: "shown"
        value: frame.StackView.status === StackView.Active
        when: loader.status === Loader.Ready
    }
}
