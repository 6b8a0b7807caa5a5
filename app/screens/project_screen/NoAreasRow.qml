import QtQuick
import QtQuick.Layouts
import Kestrova

// A job without areas: the hint, and "Add area" while the job can change.
CardSlice {
    id: row

    required property ProjectScreenController controller
    required property string title
    required property string buttonText

    PlainText {
        Layout.fillWidth: true
        text: row.title
        color: Theme.muted
        wrapMode: Text.Wrap
    }
    PillButton {
        Layout.topMargin: Theme.space2
        visible: row.buttonText !== ""
        iconName: "add"
        text: row.buttonText
        onClicked: row.controller.addArea()
    }
}
