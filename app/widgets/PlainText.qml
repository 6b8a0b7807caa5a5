import QtQuick
import Kestrova

// A text that is only read: in ink and one of the theme's text styles (`style`, the body
// style by default), and a label named by its text for screen readers and automation.
Text {
    id: plain

    property font style: Theme.body

    color: Theme.ink
    font: plain.style
    Accessible.role: Accessible.StaticText
    Accessible.name: plain.text
}
