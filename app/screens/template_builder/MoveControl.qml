import QtQuick
import Kestrova

// A move of a block row as screen readers and automation find it: a button in the
// accessibility tree that the mouse and the Tab key pass by (the row's handle and Ctrl+arrows
// serve them). Its arrow is drawn only while `shown`.
Item {
    id: control

    required property string name
    required property string iconName
    property string description
    property bool shown: false

    signal activated

    implicitWidth: Theme.iconM
    implicitHeight: Theme.iconM
    Accessible.role: Accessible.Button
    Accessible.name: name
    Accessible.description: description
    Accessible.onPressAction: activated()

    Icon {
        anchors.fill: parent
        visible: control.shown
        name: control.iconName
        color: Theme.accent
    }
}
