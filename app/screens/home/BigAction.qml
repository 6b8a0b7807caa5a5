import QtQuick
import QtQuick.Controls.Basic
import Kestrova

// A large way to start: an icon, the title with an arrow, and a subtitle of at most two
// lines. The primary one is filled in the accent with white text; the other is a glass card.
Item {
    id: action

    required property string iconName
    required property string title
    required property string subtitle
    property bool primary: false
    readonly property color foreground: primary ? Theme.onAccent : Theme.ink
    signal clicked

    implicitHeight: Math.max(132, column.implicitHeight + 2 * Theme.space11)
    implicitWidth: 280

    SoftShadow {
        target: surface
        color: action.primary ? Theme.accentGlow : Theme.shadow
    }
    Rectangle {
        id: surface
        anchors.fill: parent
        radius: Theme.radiusCard
        color: action.primary ? Theme.accent : Theme.glass
        border.width: action.primary ? 0 : Theme.hairlineWidth
        border.color: Theme.glassBorder
    }
    AbstractButton {
        id: button
        anchors.fill: parent
        hoverEnabled: true
        text: action.title
        Accessible.name: action.title
        Accessible.description: action.subtitle
        Accessible.onPressAction: clicked()
        onClicked: action.clicked()
        FocusRing {
            shown: button.visualFocus
            cornerRadius: Theme.radiusCard
        }        background: Rectangle {
            radius: Theme.radiusCard
            color: action.primary ? Theme.onAccent : Theme.ink
            opacity: button.pressed ? 0.12 : button.hovered ? 0.05 : 0
        }
    }
    Column {
        id: column
        x: Theme.space11
        y: Theme.space11
        width: parent.width - 2 * x
        spacing: Theme.space5
        Icon {
            width: Theme.badgeSize
            height: Theme.badgeSize
            name: action.iconName
            color: action.primary ? Theme.onAccent : Theme.accent
        }
        Row {
            width: parent.width
            spacing: Theme.space4
            Text {
                id: titleText
                width: Math.min(implicitWidth, parent.width - arrow.width - parent.spacing)
                text: action.title
                color: action.foreground
                font: Theme.sectionTitle
                elide: Text.ElideRight
            }
            Icon {
                id: arrow
                anchors.verticalCenter: titleText.verticalCenter
                width: Theme.iconM
                height: Theme.iconM
                name: "arrow_forward"
                color: action.foreground
            }
        }
        Text {
            width: parent.width
            text: action.subtitle
            color: action.primary ? Qt.rgba(Theme.onAccent.r, Theme.onAccent.g, Theme.onAccent.b, 0.9) : Theme.muted
            font: Theme.body
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
        }
    }
}
