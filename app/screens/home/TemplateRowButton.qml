import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Kestrova

// One test template on the tests page: a flask for a built-in one, a spanner for the user's,
// its name and subtitle, and a chevron.
AbstractButton {
    id: row

    required property string key
    required property string name
    required property string subtitle
    required property bool builtIn

    text: name
    hoverEnabled: true
    padding: Theme.space7
    leftPadding: Theme.space8
    Accessible.name: name
    Accessible.description: subtitle
    Accessible.onPressAction: clicked()

    background: Rectangle {
        radius: Theme.radiusXl
        color: Theme.ink
        opacity: row.pressed ? Theme.pressOpacity : row.hovered ? Theme.hoverOpacity : 0
    }
    FocusRing {
        shown: row.visualFocus
        cornerRadius: Theme.radiusXl
    }
    contentItem: RowLayout {
        spacing: Theme.space7
        Rectangle {
            implicitWidth: Theme.controlHeight
            implicitHeight: Theme.controlHeight
            radius: Theme.radiusField
            color: Theme.accentSoft
            Icon {
                anchors.centerIn: parent
                width: Theme.iconL
                height: Theme.iconL
                name: row.builtIn ? "flask" : "construction"
                color: Theme.accent
            }
        }
        Column {
            Layout.fillWidth: true
            spacing: Theme.space1
            Text {
                width: parent.width
                text: row.name
                color: Theme.ink
                font: Theme.itemTitle
                elide: Text.ElideRight
            }
            Text {
                width: parent.width
                text: row.subtitle
                color: Theme.muted
                font: Theme.subtitle
                elide: Text.ElideRight
            }
        }
        Icon {
            implicitWidth: Theme.iconL
            implicitHeight: Theme.iconL
            name: "chevron_right"
            color: Theme.muted
        }
    }
}
