import QtQuick
import QtQuick.Layouts
import Kestrova

// A note for whoever fills in the form, in a soft blue box.
FormBlock {
    id: block

    required property string text

    Rectangle {
        Layout.fillWidth: true
        implicitHeight: note.implicitHeight + Theme.space14
        radius: Theme.radiusL
        color: Theme.accentSoft

        PlainText {
            id: note
            x: Theme.space8
            y: Theme.space7
            width: parent.width - 2 * x
            text: block.text
            wrapMode: Text.Wrap
        }
    }
}
