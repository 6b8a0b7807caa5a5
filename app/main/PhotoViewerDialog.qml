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
    confirmText: "Done"
    cancelShown: false
    extraText: viewer.model.editable ? "Delete" : ""
    extraTone: Theme.flag
    extraValue: "delete"
    confirmValue: "done"
    dismissValue: "done"
    initialFocus: viewer.model.editable ? caption as Item : viewer.confirmButton

    Rectangle {
        id: frame
        Layout.fillWidth: true
        // From the column, whose width is known before it lays out its items.
        Layout.preferredHeight: parent.width * 3 / 4
        radius: Theme.radiusL
        color: Theme.accentSoft
        Accessible.role: Accessible.Graphic
        Accessible.name: caption.text !== "" ? caption.text : "Photo"

        Icon {
            anchors.centerIn: parent
            width: Theme.controlHeight
            height: Theme.controlHeight
            visible: !picture.ready
            name: "image"
            color: Theme.accent
            opacity: Theme.placeholderOpacity
        }
        PhotoImage {
            id: picture
            anchors.fill: parent
            photos: viewer.model.photos
            fileId: viewer.model.fileId
            radius: Theme.radiusL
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
}
