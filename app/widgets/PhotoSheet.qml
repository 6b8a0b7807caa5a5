import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import Kestrova

// The modal sheet of photo sources from the bottom of the window, headed by its title.
// Gives the index of the chosen source, or -1 when it is dismissed.
Popup {
    id: sheet

    property string title
    // Maps of label and icon, as the dialogs hand them over.
    property var choices: []
    signal finished(int choice)
    property bool answered: false

    function answer(choice: int) {
        if (answered)
            return
        answered = true
        finished(choice)
        close()
    }

    parent: T.Overlay.overlay
    x: parent ? (parent.width - width) / 2 : 0
    y: parent ? parent.height - height : 0
    width: Math.min(560, parent ? parent.width : 560)
    modal: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    padding: 0
    topPadding: 20
    bottomPadding: 16
    onClosed: answer(-1)

    background: Rectangle {
        color: Theme.surface
        radius: 22
        Rectangle {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            height: parent.radius
            color: parent.color
        }
    }
    Column {
        width: parent.width
        spacing: 4
        Text {
            x: 24
            width: parent.width - 48
            bottomPadding: 8
            text: sheet.title
            color: Theme.ink
            font.pixelSize: 18
            font.weight: Font.Bold
            elide: Text.ElideRight
            Accessible.role: Accessible.Heading
            Accessible.name: text
        }
        Repeater {
            model: sheet.choices
            onItemAdded: (index, item) => (item as ItemDelegate).clicked.connect(() => sheet.answer(index))
            ItemDelegate {
                id: choice
                required property var modelData
                width: parent.width
                height: 56
                leftPadding: 24
                text: choice.modelData.label
                Accessible.name: text
                Accessible.onPressAction: clicked()
                contentItem: Row {
                    spacing: 16
                    Icon {
                        anchors.verticalCenter: parent.verticalCenter
                        width: 24
                        height: 24
                        name: choice.modelData.icon
                        color: Theme.ink
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: choice.text
                        color: Theme.ink
                        font.pixelSize: 15
                    }
                }
            }
        }
    }
}
