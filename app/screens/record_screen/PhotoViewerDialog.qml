import QtQuick
import QtQuick.Layouts
import Kestrova

// One photo, whole, in a 4:3 frame, with its caption under it. "Delete" (only when the photo
// may be edited) answers "delete" at once; "Done", Escape or a click outside answer "done".
// The caption is passed to the model on every edit and stored however the viewer ends.
DialogShell {
    id: viewer

    required property PhotoViewerModel model

    preferredWidth: 520
    confirmValue: "done"
    dismissValue: "done"
    initialFocus: viewer.model.editable ? caption as Item : done as Item

    Rectangle {
        id: frame
        Layout.fillWidth: true
        // From the column, whose width is known before it lays out its items.
        Layout.preferredHeight: parent.width * 3 / 4
        radius: 14
        color: Theme.accentSoft
        Accessible.role: Accessible.Graphic
        Accessible.name: caption.text !== "" ? caption.text : "Photo"

        Icon {
            anchors.centerIn: parent
            width: 40
            height: 40
            visible: !picture.ready
            name: "image"
            color: Theme.accent
            opacity: 0.5
        }
        PhotoImage {
            id: picture
            anchors.fill: parent
            photos: viewer.model.photos
            fileId: viewer.model.fileId
            radius: 14
            fit: true
        }
    }
    TextInputField {
        id: caption
        Layout.fillWidth: true
        label: "Caption"
        initialText: viewer.model.caption
        enabled: viewer.model.editable
        onEdited: text => viewer.model.setCaption(text)
    }

    footer: Item {
        implicitHeight: buttons.implicitHeight + 20
        implicitWidth: buttons.implicitWidth + 40

        Row {
            id: buttons
            anchors.right: parent.right
            anchors.rightMargin: 20
            anchors.top: parent.top
            anchors.topMargin: 4
            spacing: 8
            PillButton {
                visible: viewer.model.editable
                text: "Delete"
                kind: "text"
                tone: Theme.flag
                Keys.onReturnPressed: clicked()
                Keys.onEnterPressed: clicked()
                onClicked: viewer.finish("delete")
            }
            PillButton {
                id: done
                text: "Done"
                Keys.onReturnPressed: clicked()
                Keys.onEnterPressed: clicked()
                onClicked: viewer.confirm()
            }
        }
    }
}
