import QtQuick
import Kestrova

// The page background behind its children: the page colour with four soft colour blobs.
Item {
    id: background

    default property alias content: holder.data

    BlobPainter {
        anchors.fill: parent
    }
    Item {
        id: holder
        anchors.fill: parent
    }
}
