import QtQuick
import QtQuick.Layouts
import Kestrova

// A block's label and, under it when it has one, its help in small grey text.
ColumnLayout {
    id: heading

    property string label
    property string help
    property font style: Theme.itemTitle

    spacing: Theme.space1

    PlainText {
        Layout.fillWidth: true
        visible: heading.label !== ""
        text: heading.label
        style: heading.style
        wrapMode: Text.Wrap
    }
    PlainText {
        Layout.fillWidth: true
        visible: heading.help !== ""
        text: heading.help
        color: Theme.muted
        style: Theme.caption
        wrapMode: Text.Wrap
    }
}
