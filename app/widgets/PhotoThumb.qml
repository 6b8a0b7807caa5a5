import QtQuick
import QtQuick.Controls.Basic
import Kestrova

// A photo's picture in a square with corners of 6, or the placeholder while it loads and
// when there is no picture. `tappable` makes it a button.
Item {
    id: thumb

    // The application state (AppScope's `photos`).
    required property QtObject photos
    property string fileId
    property real size: 72
    property bool tappable: false
    property string caption: "Photo"
    signal tapped

    implicitWidth: size
    implicitHeight: size

    Rectangle {
        anchors.fill: parent
        radius: Theme.radiusS
        color: Theme.accentSoft
        visible: !picture.ready
        Icon {
            anchors.centerIn: parent
            width: Math.min(28, parent.width / 2)
            height: width
            name: "image"
            color: Theme.accent
            opacity: Theme.placeholderOpacity
        }
    }
    PhotoImage {
        id: picture
        anchors.fill: parent
        photos: thumb.photos
        fileId: thumb.fileId
        radius: Theme.radiusS
    }
    AbstractButton {
        id: tap
        anchors.fill: parent
        visible: thumb.tappable
        Accessible.name: thumb.caption
        Accessible.onPressAction: clicked()
        onClicked: thumb.tapped()
        FocusRing {
            shown: tap.visualFocus
            cornerRadius: Theme.radiusS
        }
    }
}
