import QtQuick
import Kestrova

// "More engineering tools at" the maker's website, with a globe; opens the website.
PillButton {
    id: link

    required property Website website

    kind: "text"
    iconName: "globe"
    text: "More engineering tools at " + link.website.host
    font: Theme.link
    onClicked: link.website.open("/")
}
