import QtQuick
import QtQuick.Layouts
import Kestrova

// One row's slice of a section card drawn a row at a time, so that a list of any length shows
// only the rows in view. `cardTop` and `cardBottom` say whether the card begins or ends here:
// the rounded corners, the padding and the shadow's ends are drawn only there, and the gap to
// the next card follows its end. Inside the card, `inBox` rows sit in a lightly shaded box
// (an area), which `boxTop` and `boxBottom` begin and end the same way. A row of the list:
// the edges and the row's index come from the model; later rows lie over earlier ones, as a
// column's cards do.
Item {
    id: slice

    required property int index
    required property bool cardTop
    required property bool cardBottom
    property bool inBox: false
    property bool boxTop: false
    property bool boxBottom: false
    // Space above and below the content, besides the card's and the box's padding.
    property real topPadding: 0
    property real bottomPadding: 0
    default property alias content: column.data

    // The card's padding, the box's padding and the gaps after a box and after a card.
    readonly property real cardPadding: Theme.space10
    readonly property real boxPadding: Theme.space6
    readonly property real boxGap: Theme.space6
    readonly property real cardGap: Theme.space12
    // How far the rounded shapes reach past a slice that continues them.
    readonly property real overhang: 48
    readonly property real surfaceHeight: height - (cardBottom ? cardGap : 0)
    readonly property real boxTopY: cardTop ? cardPadding : 0
    readonly property real boxBottomY: column.y + column.height + (boxBottom ? boxPadding : 0)

    z: index
    implicitHeight: column.y + column.implicitHeight + bottomPadding
                    + (inBox && boxBottom ? boxPadding + (cardBottom ? 0 : boxGap) : 0)
                    + (cardBottom ? cardPadding + cardGap : 0)

    // The card's shadow: a whole card's shadow, cut to this slice's height except at the
    // card's ends, so that the slices of one card join without seams.
    Item {
        x: -shadow.reach
        y: slice.cardTop ? -shadow.reach : 0
        width: slice.width + 2 * shadow.reach
        height: slice.surfaceHeight - y + (slice.cardBottom ? shadow.reach + shadow.offsetY : 0)
        clip: true
        Item {
            id: wholeCard
            x: shadow.reach
            y: (slice.cardTop ? 0 : -slice.overhang) - parent.y
            width: slice.width
            height: slice.surfaceHeight + (slice.cardTop ? 0 : slice.overhang)
                    + (slice.cardBottom ? 0 : slice.overhang)
        }
        SoftShadow {
            id: shadow
            target: wholeCard
        }
    }
    Item {
        width: slice.width
        height: slice.surfaceHeight
        clip: true
        Rectangle {
            y: slice.cardTop ? 0 : -slice.overhang
            width: parent.width
            height: wholeCard.height
            radius: Theme.radiusCard
            color: Theme.glass
            border.width: Theme.hairlineWidth
            border.color: Theme.glassBorder
        }
        Item {
            visible: slice.inBox
            x: slice.cardPadding
            width: slice.width - 2 * slice.cardPadding
            height: slice.surfaceHeight
            clip: true
            Rectangle {
                y: slice.boxTop ? slice.boxTopY : -slice.overhang
                width: parent.width
                height: (slice.boxBottom ? slice.boxBottomY : slice.surfaceHeight + slice.overhang) - y
                radius: Theme.radiusXl
                color: Qt.rgba(Theme.ink.r, Theme.ink.g, Theme.ink.b, 0.035)
            }
        }
    }

    ColumnLayout {
        id: column
        x: slice.cardPadding + (slice.inBox ? slice.boxPadding : 0)
        y: (slice.cardTop ? slice.cardPadding : 0) + (slice.inBox && slice.boxTop ? slice.boxPadding : 0)
           + slice.topPadding
        width: slice.width - 2 * x
        spacing: Theme.space4
    }
}
