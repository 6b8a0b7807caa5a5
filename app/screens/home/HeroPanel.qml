import QtQuick
import Kestrova

// The top of the projects page: a chip, the program's name and what it does. Compact on
// narrow windows.
Item {
    id: hero

    property bool compact: false
    readonly property real verticalPadding: compact ? 22 : 30

    implicitHeight: card.implicitHeight

    GlassCard {
        id: card
        width: parent.width
        padding: 0
        Column {
            leftPadding: hero.compact ? Theme.space11 : 30
            rightPadding: leftPadding
            topPadding: hero.verticalPadding
            bottomPadding: hero.verticalPadding
            spacing: hero.compact ? Theme.space4 : Theme.space6
            Rectangle {
                width: chip.implicitWidth + Theme.space10
                height: chip.implicitHeight + Theme.space4
                radius: height / 2
                color: Theme.accentSoft
                PlainText {
                    id: chip
                    anchors.centerIn: parent
                    text: "Concrete · Site inspection"
                    color: Theme.accent
                    style: Theme.captionSemiBold
                }
            }
            Text {
                text: "Kestrova"
                color: Theme.ink
                font: hero.compact ? Theme.displayCompact : Theme.display
                Accessible.role: Accessible.Heading
                Accessible.name: text
            }
            PlainText {
                width: Math.min(460, hero.width - 2 * (hero.compact ? 22 : 30))
                text: "Photos, tests and checks for each structure on site, then one zip or a signed-off report."
                color: Theme.muted
                style: hero.compact ? Theme.body : Theme.bodyLarge
                lineHeight: 1.3
                wrapMode: Text.Wrap
            }
        }
    }
}
