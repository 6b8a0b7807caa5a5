import QtQuick
import Kestrova

// The banner of an approved, locked job; no space at all without a text.
Item {
    id: banner

    // From lockedBannerText: empty for a job that is not approved.
    property string text
    // Says why something cannot be done to the locked job, rather than that it is approved.
    property bool refusal: false

    visible: text !== ""
    implicitHeight: visible ? box.height + Theme.space8 : 0
    implicitWidth: Theme.rowWidth

    Rectangle {
        id: box
        width: parent.width
        height: row.implicitHeight + Theme.space14
        radius: Theme.radiusXl
        color: banner.refusal ? Theme.reasonSoft : Theme.doneSoft
        Accessible.role: Accessible.StaticText
        Accessible.name: banner.text

        Row {
            id: row
            x: Theme.space8
            y: Theme.space7
            width: parent.width - 2 * x
            spacing: Theme.space6
            Icon {
                id: icon
                width: Theme.iconL
                height: Theme.iconL
                name: banner.refusal ? "lock" : "verified"
                color: banner.refusal ? Theme.reason : Theme.done
            }
            Text {
                width: row.width - icon.width - row.spacing
                text: banner.text
                color: Theme.ink
                font: Theme.body
                wrapMode: Text.Wrap
            }
        }
    }
}
