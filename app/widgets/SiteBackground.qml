import QtQuick
import Kestrova

// The page background behind its children: the page colour with four soft colour blobs. It is
// the focus scope of the page it holds, so that a field the page gave the keyboard keeps it when
// the navigation hands the page the focus.
FocusScope {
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
