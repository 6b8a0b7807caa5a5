import QtQuick
import QtQuick.Layouts
import Kestrova

// The banner of a conflict copy: which job it copies, and the way to compare and merge the
// two. No space at all for any other job.
Item {
    id: banner

    required property ProjectScreenController controller

    visible: controller.copyBannerText !== ""
    implicitHeight: visible ? box.height + Theme.space8 : 0
    implicitWidth: Theme.rowWidth

    Rectangle {
        id: box
        width: parent.width
        height: column.implicitHeight + Theme.space14
        radius: Theme.radiusXl
        color: Theme.reasonSoft

        ColumnLayout {
            id: column
            x: Theme.space8
            y: Theme.space7
            width: parent.width - 2 * x
            spacing: Theme.space4
            RowLayout {
                Layout.fillWidth: true
                spacing: Theme.space6
                Icon {
                    Layout.alignment: Qt.AlignTop
                    implicitWidth: Theme.iconL
                    implicitHeight: Theme.iconL
                    name: "layers"
                    color: Theme.reason
                }
                PlainText {
                    Layout.fillWidth: true
                    text: banner.controller.copyBannerText
                    wrapMode: Text.Wrap
                }
            }
            PillButton {
                Layout.alignment: Qt.AlignRight
                kind: "text"
                text: "Compare and merge"
                onClicked: banner.controller.compareAndMerge()
            }
        }
    }
}
