import QtQuick
import QtQuick.Layouts
import Kestrova

// The structures of one area under an open test, as chips: selected where the test is planned;
// a chip cannot change on a locked job or where the test has records.
CardSlice {
    id: row

    required property PlanScreenController controller
    required property string templateId
    required property var chips
    // The chip the user last changed keeps the keyboard's focus as the chips are made again.
    property int focusedChip: -1

    bottomPadding: cardBottom ? -Theme.space4 : Theme.space4

    Flow {
        Layout.fillWidth: true
        Layout.leftMargin: 44
        spacing: Theme.space4
        Repeater {
            model: row.chips
            onItemAdded: (index, item) => {
                if (index === row.focusedChip)
                    item.forceActiveFocus()
            }
            // The chips read this row's ids: Qt 6.4 makes them in the row's context but has no
            // way yet to declare that to qmllint.
            // qmllint disable unqualified
            delegate: FilterChip {
                id: chip
                required property var modelData
                required property int index
                compact: true
                text: modelData.label
                selected: modelData.selected
                enabled: modelData.enabled
                onClicked: {
                    row.focusedChip = activeFocus ? index : -1
                    row.controller.setChip(row.templateId, modelData.key, !modelData.selected)
                }
            }
            // qmllint enable unqualified
        }
    }
}
