import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Kestrova

// Picks a date of a month grid (weeks from Sunday); its view model holds the range, the
// selection and the month on show. "OK" or Enter gives true, and the selection is read from the
// model. The grid takes the focus: the arrows move the selected day, Page Up and Page Down the
// month.
DialogShell {
    id: dialog

    required property DatePickerModel model

    preferredWidth: 360
    confirmText: "OK"
    confirmValue: true
    initialFocus: grid

    PlainText {
        Layout.fillWidth: true
        text: dialog.model.selectedText
        style: Theme.headline
    }
    RowLayout {
        Layout.fillWidth: true
        spacing: Theme.space2
        PlainText {
            Layout.fillWidth: true
            text: dialog.model.monthTitle
            style: Theme.label
            elide: Text.ElideRight
        }
        IconButton {
            iconName: "chevron_left"
            tip: "Previous month"
            enabled: dialog.model.canShowPrevious
            onClicked: dialog.model.showPreviousMonth()
        }
        IconButton {
            iconName: "chevron_right"
            tip: "Next month"
            enabled: dialog.model.canShowNext
            onClicked: dialog.model.showNextMonth()
        }
    }
    Grid {
        Layout.alignment: Qt.AlignHCenter
        columns: 7
        Repeater {
            model: dialog.model.weekdays
            delegate: PlainText {
                required property string modelData
                width: 44
                height: 28
                text: modelData
                style: Theme.captionSemiBold
                color: Theme.muted
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
            }
        }
    }
    FocusScope {
        id: grid

        readonly property bool keyboardFocus: KeyboardFocus.active

        Layout.alignment: Qt.AlignHCenter
        implicitWidth: days.implicitWidth
        implicitHeight: days.implicitHeight
        activeFocusOnTab: true
        Accessible.role: Accessible.Table
        Accessible.name: dialog.model.monthTitle

        Keys.onPressed: event => {
            const moves = {
                [Qt.Key_Left]: -1,
                [Qt.Key_Right]: 1,
                [Qt.Key_Up]: -7,
                [Qt.Key_Down]: 7
            }
            if (event.key in moves) {
                dialog.model.moveSelection(moves[event.key])
            } else if (event.key === Qt.Key_PageUp || event.key === Qt.Key_PageDown) {
                dialog.model.moveSelectionByMonths(event.key === Qt.Key_PageUp ? -1 : 1)
            } else if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter) {
                dialog.confirm()
            } else {
                return
            }
            event.accepted = true
        }

        Grid {
            id: days
            columns: 7
            Repeater {
                // The cells stay while the days change under them.
                model: 42
                // Each day reads the dialog: Qt 6.4 makes delegates in this file's context but
                // has no way yet to declare that to qmllint.
                // qmllint disable unqualified
                delegate: AbstractButton {
                    id: day
                    required property int index
                    readonly property var cell: dialog.model.days[index]
                    width: 44
                    height: Theme.controlHeight
                    text: cell.text
                    enabled: cell.enabled
                    focusPolicy: Qt.NoFocus
                    hoverEnabled: true
                    // Days of the months around stay in the grid as empty cells.
                    Accessible.ignored: !cell.inMonth
                    Accessible.role: Accessible.Button
                    Accessible.name: cell.name
                    Accessible.description: cell.today ? "Today" : ""
                    Accessible.selectable: true
                    Accessible.selected: cell.selected
                    Accessible.onPressAction: clicked()
                    onClicked: {
                        dialog.model.selectCell(index)
                        grid.forceActiveFocus()
                    }
                    contentItem: Text {
                        text: day.text
                        font: day.cell.selected ? Theme.label : Theme.body
                        color: day.cell.selected ? Theme.onAccent
                             : !day.enabled ? Theme.skipped
                             : day.cell.today ? Theme.accent : Theme.ink
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        Accessible.ignored: true
                    }
                    background: Item {
                        Rectangle {
                            anchors.centerIn: parent
                            width: 36
                            height: 36
                            radius: Theme.radiusXxl
                            color: day.cell.selected ? Theme.accent
                                 : day.hovered && day.enabled ? Theme.accentSoft : "transparent"
                            border.width: day.cell.today && !day.cell.selected ? Theme.hairlineWidth : 0
                            border.color: Theme.accent
                        }
                        // The keyboard's place in the grid is the selected day.
                        Item {
                            anchors.centerIn: parent
                            width: 36
                            height: 36
                            FocusRing {
                                shown: day.cell.selected && grid.keyboardFocus
                                cornerRadius: Theme.radiusXxl
                            }
                        }
                    }
                }
                // qmllint enable unqualified
            }
        }
    }
}
