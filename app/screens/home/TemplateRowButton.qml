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
    padding: 14
    leftPadding: 16
    Accessible.name: name
    Accessible.description: subtitle
    Accessible.onPressAction: clicked()

    background: Rectangle {
        radius: 16
        color: Theme.ink
        opacity: row.pressed ? 0.07 : row.hovered ? 0.03 : 0
    }
    FocusRing {
        shown: row.visualFocus
        cornerRadius: 16
    }
    contentItem: RowLayout {
        spacing: 14
        Rectangle {
            implicitWidth: 40
            implicitHeight: 40
            radius: 12
            color: Theme.accentSoft
            Icon {
                anchors.centerIn: parent
                width: 22
                height: 22
                name: row.builtIn ? "flask" : "construction"
                color: Theme.accent
            }
        }
        Column {
            Layout.fillWidth: true
            spacing: 2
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
            implicitWidth: 22
            implicitHeight: 22
            name: "chevron_right"
            color: Theme.muted
        }
    }
}
