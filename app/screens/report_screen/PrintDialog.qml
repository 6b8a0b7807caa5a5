import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Kestrova

// Where to print and how many copies: the system's printers (the default one first) and a
// count from 1 to 99. "Print" answers with the printer's name and the copies.
DialogShell {
    id: dialog

    property var printers: []

    preferredWidth: Theme.dialogWidth
    confirmText: "Print"
    confirmEnabled: printerChoice.currentIndex >= 0
    confirmValue: ({ printer: printerChoice.currentText, copies: copies.value })
    initialFocus: printerChoice

    DropDown {
        id: printerChoice
        Layout.fillWidth: true
        label: "Printer"
        entries: dialog.printers
        currentIndex: 0
    }
    RowLayout {
        Layout.fillWidth: true
        spacing: Theme.space6
        PlainText {
            Layout.fillWidth: true
            text: "Copies"
            color: Theme.muted
        }
        SpinBox {
            id: copies
            from: 1
            to: 99
            value: 1
            editable: true
            font: Theme.body
            Accessible.name: "Copies"
            FocusRing {
                shown: copies.visualFocus
                cornerRadius: Theme.radiusXs
            }
        }
    }
}
