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
            leftPadding: hero.compact ? 22 : 30
            rightPadding: leftPadding
            topPadding: hero.verticalPadding
            bottomPadding: hero.verticalPadding
            spacing: hero.compact ? 8 : 12
            Rectangle {
                width: chip.implicitWidth + 20
                height: chip.implicitHeight + 8
                radius: height / 2
                color: Theme.accentSoft
                Text {
                    id: chip
                    anchors.centerIn: parent
                    text: "Concrete · Site inspection"
                    color: Theme.accent
                    font.pixelSize: 12
                    font.weight: Font.DemiBold
                }
            }
            Text {
                text: "Kestrova"
                color: Theme.ink
                font.pixelSize: hero.compact ? 30 : 40
                font.weight: Font.Bold
                font.letterSpacing: Theme.headlineSpacing * (hero.compact ? 3 : 4)
                Accessible.role: Accessible.Heading
                Accessible.name: text
            }
            Text {
                width: Math.min(460, hero.width - 2 * (hero.compact ? 22 : 30))
                text: "Photos, tests and checks for each structure on site, then one zip or a signed-off report."
                color: Theme.muted
                font.pixelSize: hero.compact ? 14 : 16
                lineHeight: 1.3
                wrapMode: Text.Wrap
            }
        }
    }
}
