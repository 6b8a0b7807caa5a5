import QtQuick
import QtQuick.Layouts
import Kestrova

// A note for whoever fills in the form, in a soft blue box.
FormBlock {
    id: block

    required property string text

    Rectangle {
        Layout.fillWidth: true
        implicitHeight: note.implicitHeight + 28
        radius: 14
        color: Theme.accentSoft

        PlainText {
            id: note
            x: 16
            y: 14
            width: parent.width - 32
            text: block.text
            wrapMode: Text.Wrap
        }
    }
}
