import QtQuick
import Kestrova

// The banner of an approved, locked job; no space at all without a text.
Item {
    id: banner

    // From lockedBannerText: empty for a job that is not approved.
    property string text

    visible: text !== ""
    implicitHeight: visible ? box.height + 16 : 0
    implicitWidth: 320

    Rectangle {
        id: box
        width: parent.width
        height: row.implicitHeight + 28
        radius: 16
        color: Theme.doneSoft
        Accessible.role: Accessible.StaticText
        Accessible.name: banner.text

        Row {
            id: row
            x: 16
            y: 14
            width: parent.width - 32
            spacing: 12
            Icon {
                id: icon
                width: 22
                height: 22
                name: "verified"
                color: Theme.done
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
