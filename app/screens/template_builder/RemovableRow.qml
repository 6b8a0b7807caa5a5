import QtQuick
import Kestrova

// A band or a column of the block editor: its title and subtitle; a tap edits it, the close
// button removes it at once.
ListRow {
    id: row

    required property int index
    required title
    required subtitle

    signal removeClicked

    IconButton {
        iconName: "close"
        tip: "Remove"
        Accessible.description: row.title
        onClicked: row.removeClicked()
    }
}
