import QtQuick
import QtQuick.Layouts
import Kestrova

// The structure's general photos: 72-wide thumbnails in stored order (a tap opens the
// viewer), the add-photo button, and a drop target for image files from the desktop, marked
// while files are dragged over it. Nothing is taken while the job is locked.
Item {
    id: gallery

    required property StructureScreenController controller

    implicitHeight: section.implicitHeight
    implicitWidth: section.implicitWidth

    StepSection {
        id: section
        width: parent.width
        step: 3
        title: "General photos"
        subtitle: "Anything not tied to a test"
        trailing: IconButton {
            visible: gallery.controller.editable
            iconName: "add_a_photo"
            tip: "Add photo"
            onClicked: gallery.controller.pickPhoto()
        }

        Flow {
            Layout.fillWidth: true
            visible: thumbs.count > 0
            spacing: Theme.space4
            Repeater {
                id: thumbs
                model: gallery.controller.photos
                delegate: PhotoThumb {
                    required property string key
                    required fileId
                    required caption
                    // Qt 6.4 makes delegates in this file's context but has no way yet to
                    // declare that to qmllint.
                    // qmllint disable unqualified
                    photos: gallery.controller.scope.photos
                    onTapped: gallery.controller.openPhoto(key)
                    // qmllint enable unqualified
                    size: Theme.thumbL
                    tappable: true
                }
            }
        }
        PlainText {
            Layout.fillWidth: true
            visible: thumbs.count === 0
            text: "None yet."
            color: Theme.muted
        }
        PlainText {
            Layout.fillWidth: true
            visible: gallery.controller.addingPhotos
            text: "Adding photos…"
            color: Theme.muted
            style: Theme.caption
        }
    }

    DropArea {
        id: target
        anchors.fill: parent
        anchors.bottomMargin: Theme.space4
        enabled: gallery.controller.editable
        keys: ["text/uri-list"]
        onEntered: drag => {
            drag.accepted = drag.hasUrls
        }
        onDropped: drop => {
            gallery.controller.dropPhotos(drop.urls)
            drop.acceptProposedAction()
        }
    }
    Rectangle {
        anchors.fill: target
        visible: target.containsDrag
        radius: Theme.radiusCard
        color: Qt.rgba(Theme.accent.r, Theme.accent.g, Theme.accent.b, 0.06)
        border.width: Theme.emphasisWidth
        border.color: Theme.accent
    }
}
