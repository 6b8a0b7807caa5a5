import QtQuick
import QtQuick.Layouts
import Kestrova

// A modal sheet from the bottom of the window, headed by its title: one row per choice, with
// an icon, a title and an optional subtitle, and a divider after a row that asks for one. Gives
// the index of the chosen row, or null when it is dismissed. The first row has the focus; the
// arrows and Tab move between the rows.
DialogShell {
    id: sheet

    // Maps of icon, title, subtitle and divider, as the dialogs hand them over.
    property var rows: []

    // Gives the focus to a row, counted round from either end.
    function focusRow(index: int) {
        const row = choices.itemAt((index + choices.count) % choices.count)
        if (row)
            row.forceActiveFocus(Qt.TabFocusReason)
    }

    sheet: true
    initialFocus: choices.count > 0 ? choices.itemAt(0) : null

    Repeater {
        id: choices
        model: sheet.rows
        // The rows read the sheet: Qt 6.4 makes delegates in this file's context but has no way
        // yet to declare that to qmllint.
        // qmllint disable unqualified
        delegate: FocusScope {
            id: choice
            required property var modelData
            required property int index
            Layout.fillWidth: true
            implicitHeight: parts.implicitHeight

            ColumnLayout {
                id: parts
                width: parent.width
                spacing: Theme.space2
                ListRow {
                    Layout.fillWidth: true
                    focus: true
                    leftPadding: Theme.space12
                    rightPadding: Theme.space12
                    title: choice.modelData.title
                    subtitle: choice.modelData.subtitle
                    iconName: choice.modelData.icon
                    iconColor: Theme.ink
                    Keys.onUpPressed: sheet.focusRow(choice.index - 1)
                    Keys.onDownPressed: sheet.focusRow(choice.index + 1)
                    onClicked: sheet.finish(choice.index)
                }
                Rectangle {
                    Layout.fillWidth: true
                    visible: choice.modelData.divider === true
                    implicitHeight: Theme.hairlineWidth
                    color: Theme.hairline
                }
            }
        }
        // qmllint enable unqualified
    }
}
