import QtQuick
import QtQuick.Layouts
import Kestrova

// A section of the form: its title in bold accent blue, its help, and a divider.
FormBlock {
    id: block

    required property string help

    Text {
        Layout.fillWidth: true
        text: block.label
        color: Theme.accent
        font: Theme.sectionTitle
        wrapMode: Text.Wrap
        Accessible.role: Accessible.Heading
        Accessible.name: text
    }
    PlainText {
        Layout.fillWidth: true
        visible: block.help !== ""
        text: block.help
        color: Theme.muted
        style: Theme.caption
        wrapMode: Text.Wrap
    }
    Rectangle {
        Layout.fillWidth: true
        Layout.topMargin: Theme.space1
        implicitHeight: Theme.hairlineWidth
        color: Theme.hairline
    }
}
