import QtQuick
import QtQuick.Layouts
import Kestrova

// A photo the inspector must take: a blue camera until the block has a photo, then a green
// tick and the thumbnails; a button adds one while the form can be edited, and image files
// dropped on the block are added to it. On a follow-up visit, last time's photos of the block
// stand muted beside them and open read-only.
// Its delegates and components read this file's ids, which Qt 6.4 allows but cannot yet
// declare to qmllint.
// qmllint disable unqualified
FormBlock {
    id: block

    required property string help
    required property var photos
    required property bool canAddPhoto
    required property var lastPhotos
    // The application state, which gives the photos' pictures.
    property QtObject photoSource

    // The paste key anywhere in the block adds the copied files or picture to it.
    Keys.onPressed: event => {
        const paste = (event.key === Qt.Key_V && (event.modifiers & Qt.ControlModifier))
                      || (event.key === Qt.Key_Insert && (event.modifiers & Qt.ShiftModifier))
        if (paste && block.form.pastePhotos(block.blockId))
            event.accepted = true
    }

    Item {
        Layout.fillWidth: true
        implicitHeight: row.implicitHeight

        DropArea {
            anchors.fill: parent
            enabled: block.canAddPhoto
            keys: ["text/uri-list"]
            onEntered: drag => {
                drag.accepted = drag.hasUrls
            }
            onDropped: drop => {
                if (block.form.dropPhotos(block.blockId, drop.urls))
                    drop.acceptProposedAction()
            }
        }
        RowLayout {
            id: row
            width: parent.width
            spacing: Theme.space6
            Icon {
                Layout.alignment: Qt.AlignTop
                Layout.topMargin: Theme.space1
                implicitWidth: Theme.iconXl
                implicitHeight: Theme.iconXl
                name: block.photos.length > 0 ? "check_circle" : "photo_camera"
                color: block.photos.length > 0 ? Theme.done : Theme.accent
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: Theme.space4
                BlockLabel {
                    Layout.fillWidth: true
                    label: block.label
                    help: block.help
                    style: Theme.label
                }
                Flow {
                    Layout.fillWidth: true
                    visible: block.photos.length > 0
                    spacing: Theme.space4
                    Repeater {
                        model: block.photos
                        PhotoThumb {
                            required property var modelData
                            photos: block.photoSource
                            fileId: modelData.fileId
                            size: Theme.thumbM
                            tappable: true
                            caption: modelData.caption !== "" ? modelData.caption : "Photo"
                            onTapped: block.form.openPhoto(block.blockId, modelData.id)
                        }
                    }
                }
                RowLayout {
                    Layout.fillWidth: true
                    visible: block.lastPhotos.length > 0
                    spacing: Theme.space4
                    PlainText {
                        text: "Last time"
                        color: Theme.muted
                        style: Theme.caption
                    }
                    Flow {
                        Layout.fillWidth: true
                        spacing: Theme.space4
                        opacity: 0.7
                        Repeater {
                            model: block.lastPhotos
                            PhotoThumb {
                                required property var modelData
                                photos: block.photoSource
                                fileId: modelData.fileId
                                size: Theme.thumbS
                                tappable: true
                                caption: "Last time: " + (modelData.caption !== "" ? modelData.caption : "Photo")
                                onTapped: block.form.openLastPhoto(block.blockId, modelData.id)
                            }
                        }
                    }
                }
            }
            Rectangle {
                Layout.alignment: Qt.AlignTop
                visible: block.canAddPhoto
                implicitWidth: Theme.controlHeight
                implicitHeight: Theme.controlHeight
                radius: width / 2
                color: Theme.accentSoft
                IconButton {
                    anchors.fill: parent
                    iconName: "add_a_photo"
                    tip: "Add photo"
                    // Every photo block has this button: read with the photo it asks for.
                    Accessible.description: block.label
                    tone: Theme.accent
                    onClicked: block.form.addPhoto(block.blockId)
                }
            }
        }
    }
}
