import QtQuick
import QtQuick.Layouts
import Kestrova

// One project in the list: its title (with "Approved" when it is), the info line, the
// inspection it follows (for a follow-up job), its plan bar and how many of its tests are
// resolved. A tap opens it.
GlassCard {
    id: card

    required property string title
    required property bool approved
    required property string info
    required property string follows
    required property planCounts counts

    tappable: true
    accessibleName: title
    accessibleDescription: card.info + (card.follows === "" ? "" : "\n" + card.follows) + "\n"
                           + card.counts.resolvedLine
    spacing: Theme.space5

    Row {
        Layout.fillWidth: true
        spacing: Theme.space5
        Text {
            width: Math.min(implicitWidth, parent.width - (tag.visible ? tag.width + parent.spacing : 0))
            anchors.verticalCenter: parent.verticalCenter
            text: card.title
            color: Theme.ink
            font: Theme.cardTitle
            elide: Text.ElideRight
        }
        Tag {
            id: tag
            anchors.verticalCenter: parent.verticalCenter
            visible: card.approved
            text: "Approved"
            tone: Theme.done
        }
    }
    Text {
        Layout.fillWidth: true
        text: card.info
        color: Theme.muted
        font: Theme.subtitle
        // On a narrow window the line wraps rather than losing its date.
        wrapMode: Text.Wrap
    }
    RowLayout {
        Layout.fillWidth: true
        visible: card.follows !== ""
        spacing: Theme.space3
        Icon {
            Layout.alignment: Qt.AlignTop
            implicitWidth: Theme.iconS
            implicitHeight: Theme.iconS
            name: "history"
            color: Theme.muted
        }
        Text {
            Layout.fillWidth: true
            text: card.follows
            color: Theme.muted
            font: Theme.subtitle
            wrapMode: Text.Wrap
        }
    }
    PlanBar {
        Layout.fillWidth: true
        Layout.topMargin: Theme.space2
        counts: card.counts
        barHeight: 6
    }
    Text {
        Layout.fillWidth: true
        text: card.counts.resolvedLine
        color: Theme.muted
        font: Theme.caption
    }
}
