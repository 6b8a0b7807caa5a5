import QtQuick
import QtQuick.Controls.Basic
import Kestrova

// A photo's picture in a square with corners of 6, or the placeholder while it loads and
// when there is no picture. `tappable` makes it a button. A photo with markup shows it over
// the picture, with a pen mark in the corner, and is read "…, marked up".
Item {
    id: thumb

    // The application state (AppScope's `photos`).
    required property QtObject photos
    property string fileId
    property real size: Theme.thumbL
    property bool tappable: false
    property string caption: "Photo"
    readonly property bool markedUp: picture.markedUp
    readonly property string spokenName: markedUp ? caption + ", marked up" : caption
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
    Rectangle {
        id: mark
        visible: thumb.markedUp
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: Theme.space2
        width: Math.max(16, Math.min(22, thumb.size / 3.5))
        height: width
        radius: width / 2
        color: Theme.ink
        opacity: 0.85
        border.width: 1
        border.color: "white"
        Accessible.role: Accessible.Graphic
        Accessible.name: "Marked up"
        Accessible.ignored: thumb.tappable
        Icon {
            anchors.centerIn: parent
            width: parent.width * 0.66
            height: width
            name: "edit"
            color: "white"
        }
    }
    AbstractButton {
        id: tap
        anchors.fill: parent
        visible: thumb.tappable
        Accessible.name: thumb.spokenName
        Accessible.onPressAction: clicked()
        onClicked: thumb.tapped()
        FocusRing {
            shown: tap.visualFocus
            cornerRadius: Theme.radiusS
        }
    }
}
