import QtQuick
import QtQuick.Layouts
import Kestrova

// Holds a part of the site plans' section and takes picture and PDF files dragged onto it
// from the desktop, marked while they are over it. Nothing is taken while it is not enabled.
DropArea {
    id: target

    required property ProjectScreenController controller
    default property alias content: column.data

    implicitHeight: column.implicitHeight
    keys: ["text/uri-list"]
    onEntered: drag => {
        drag.accepted = drag.hasUrls
    }
    onDropped: drop => {
        target.controller.dropSitePlans(drop.urls)
        drop.acceptProposedAction()
    }

    Rectangle {
        anchors.fill: parent
        anchors.margins: -Theme.space3
        visible: target.containsDrag
        radius: Theme.radiusL
        color: Qt.rgba(Theme.accent.r, Theme.accent.g, Theme.accent.b, 0.06)
        border.width: Theme.emphasisWidth
        border.color: Theme.accent
    }
    ColumnLayout {
        id: column
        width: target.width
        spacing: Theme.space4
    }
}
