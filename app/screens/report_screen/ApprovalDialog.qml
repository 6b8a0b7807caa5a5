import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Kestrova

// The sign-off of a report version: the engineer's name, qualification and typed signature,
// and the box that says the report was reviewed. "Approve and lock" is enabled by the model's
// rule; it answers with the model's texts and box.
DialogShell {
    id: dialog

    required property ApprovalDialogModel model

    preferredWidth: 420
    confirmText: "Approve and lock"
    confirmEnabled: dialog.model.canApprove
    confirmValue: dialog.model.answer
    initialFocus: nameField

    TextInputField {
        id: nameField
        Layout.fillWidth: true
        label: "Engineer name"
        initialText: dialog.model.name
        onEdited: text => dialog.model.name = text
    }
    TextInputField {
        Layout.fillWidth: true
        label: "Qualification"
        hint: "e.g. CPEng, NER, RPEV"
        onEdited: text => dialog.model.qualification = text
    }
    TextInputField {
        Layout.fillWidth: true
        label: "Signature (type your name)"
        onEdited: text => dialog.model.signature = text
    }
    CheckBox {
        id: reviewedBox
        Layout.fillWidth: true
        text: "I have reviewed every finding, photo and reading in this report."
        checked: dialog.model.reviewed
        font: Theme.body
        Accessible.name: text
        // A press from assistive technology ticks or unticks the box as a click does.
        Accessible.onPressAction: dialog.model.reviewed = !dialog.model.reviewed
        onToggled: dialog.model.reviewed = checked
        contentItem: Text {
            leftPadding: reviewedBox.indicator.width + reviewedBox.spacing
            text: reviewedBox.text
            font: reviewedBox.font
            color: Theme.ink
            wrapMode: Text.Wrap
            verticalAlignment: Text.AlignVCenter
            Accessible.ignored: true
        }
    }
}
