import QtQuick
import Kestrova

// "More engineering tools at" the maker's website, with a globe; opens the website.
PillButton {
    id: link

    required property AppScope scope

    kind: "text"
    iconName: "globe"
    text: "More engineering tools at " + website.host
    font: Theme.link
    onClicked: website.open("/")

    Website {
        id: website
        scope: link.scope
    }
}
