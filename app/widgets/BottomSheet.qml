import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import Kestrova

// A modal sheet from the bottom of the window, headed by its title: one row per choice, with
// an icon, a title and an optional subtitle. Gives the index of the chosen row, or null when it
// is dismissed.
Popup {
    id: sheet

    property string title
    // Maps of icon, title and subtitle, as the dialogs hand them over.
    property var rows: []
    signal finished(var answer)
    property bool answered: false

    function answer(choice: var) {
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
    height: Math.min(implicitHeight, parent ? parent.height * 0.8 : implicitHeight)
    modal: true
    focus: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    padding: 0
    topPadding: 20
    bottomPadding: 16
    onClosed: answer(null)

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
        width: sheet.availableWidth
        spacing: 4
        Text {
            x: 24
            width: parent.width - 48
            bottomPadding: 8
            text: sheet.title
            color: Theme.ink
            font: Theme.sectionTitle
            elide: Text.ElideRight
            Accessible.role: Accessible.Heading
            Accessible.name: text
        }
        ListView {
            id: list
            width: parent.width
            height: Math.min(contentHeight, (sheet.parent ? sheet.parent.height * 0.8 : 600) - 80)
            clip: true
            model: sheet.rows
            boundsBehavior: Flickable.StopAtBounds
            keyNavigationEnabled: true
            focus: true
            // The rows read the sheet and the list: Qt 6.4 makes them in this file's context but
            // has no way yet to declare that to qmllint.
            // qmllint disable unqualified
            delegate: ItemDelegate {
                id: choice
                required property var modelData
                required property int index
                width: list.width
                height: modelData.subtitle ? 64 : 56
                leftPadding: 24
                rightPadding: 24
                text: modelData.title
                focus: index === 0
                Accessible.name: text
                Accessible.description: modelData.subtitle
                Accessible.onPressAction: clicked()
                Keys.onReturnPressed: clicked()
                Keys.onEnterPressed: clicked()
                onClicked: sheet.answer(index)
                // qmllint enable unqualified
                contentItem: Row {
                    spacing: 16
                    Icon {
                        anchors.verticalCenter: parent.verticalCenter
                        width: 24
                        height: 24
                        name: choice.modelData.icon
                        color: Theme.ink
                    }
                    Column {
                        anchors.verticalCenter: parent.verticalCenter
                        width: choice.availableWidth - 40
                        Text {
                            width: parent.width
                            text: choice.text
                            color: Theme.ink
                            font: Theme.bodyMedium
                            elide: Text.ElideRight
                        }
                        Text {
                            width: parent.width
                            visible: text !== ""
                            text: choice.modelData.subtitle
                            color: Theme.muted
                            font: Theme.subtitle
                            elide: Text.ElideRight
                        }
                    }
                }
            }
        }
    }
}
