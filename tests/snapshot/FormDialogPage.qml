import QtQuick
import QtQuick.Layouts
import Kestrova

// A form dialog on the shell, over the page background: a two-segment switch, fields side by
// side, a drop-down, a preview line and a switch, as the dialogs of the screens will be.
Item {
    id: page

    SiteBackground {
        anchors.fill: parent
    }
    DialogShell {
        id: dialog
        title: "Add structures"
        preferredWidth: 420
        confirmText: "Add"
        initialFocus: prefix

        SegmentedButtons {
            Layout.fillWidth: true
            name: "Mode"
            allowNone: false
            value: "run"
            segments: [{ text: "One", value: "one" }, { text: "A numbered run", value: "run" }]
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: 12
            TextInputField {
                id: prefix
                Layout.fillWidth: true
                Layout.preferredWidth: 2
                label: "Prefix"
                initialText: "P"
            }
            TextInputField {
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                label: "From"
                initialText: "4"
                allowedCharacters: "[0-9]"
            }
            TextInputField {
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                label: "To"
                initialText: "9"
                allowedCharacters: "[0-9]"
            }
        }
        DropDown {
            Layout.fillWidth: true
            label: "Type"
            entries: ["Concrete pedestal", "Concrete footing", "Pipe support"]
        }
        PlainText {
            Layout.fillWidth: true
            text: "Adds 6: P4, P5, P6, P7 ... P9"
            color: Theme.muted
            wrapMode: Text.Wrap
        }
        SwitchRow {
            Layout.fillWidth: true
            title: "Flag values in this band"
            subtitle: "Shown in red in the summary and the report"
        }
        LiveField {
            Layout.fillWidth: true
            label: "Site notes"
            maxLines: 4
            initialText: "Access from the east gate.\nPermit to work needed for the rack.\nHard hats and glasses on site.\nCall the control room before starting."
        }
    }
    Component.onCompleted: dialog.open()
}
