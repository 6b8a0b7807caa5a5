import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Kestrova

// A translucent white card: white at 82%, corners of 22, a white hairline border and a soft
// shadow. Its children stack in a column inside the padding. With `tappable` the whole card
// reacts to a tap, the press clipped to its corners.
Item {
    id: card

    default property alias content: column.data
    property real padding: Theme.space10
    property real spacing: Theme.space4
    property bool tappable: false
    property string accessibleName
    property string accessibleDescription
    signal tapped

    implicitHeight: column.implicitHeight + 2 * padding
    implicitWidth: column.implicitWidth + 2 * padding

    SoftShadow {
        target: surface
    }
    Rectangle {
        id: surface
        anchors.fill: parent
        radius: Theme.radiusCard
        color: Theme.glass
        border.width: Theme.hairlineWidth
        border.color: Theme.glassBorder
    }
    AbstractButton {
        id: tap
        anchors.fill: parent
        visible: card.tappable
        hoverEnabled: true
        Accessible.name: card.accessibleName
        Accessible.description: card.accessibleDescription
        Accessible.onPressAction: clicked()
        onClicked: card.tapped()
        FocusRing {
            shown: tap.visualFocus
            cornerRadius: Theme.radiusCard
        }        background: Rectangle {
            radius: Theme.radiusCard
            color: Theme.ink
            opacity: tap.pressed ? Theme.pressOpacity : tap.hovered ? Theme.hoverOpacity : 0
        }
    }
    ColumnLayout {
        id: column
        anchors.fill: parent
        anchors.margins: card.padding
        spacing: card.spacing
    }
}
