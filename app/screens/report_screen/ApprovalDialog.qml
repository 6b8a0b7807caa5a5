import QtQuick
import QtQuick.Layouts
import Kestrova

// The sign-off of a report version: the engineer's name, qualification and typed signature,
// and the box that says the report was reviewed. "Approve and lock" is enabled by the model's
// rule; it answers with the model's texts and box.
DialogShell {
    id: dialog

    required property ApprovalDialogModel model

    preferredWidth: Theme.dialogWidth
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
    // Bound to the model's box, which every way of ticking it changes once.
    TickBox {
        Layout.fillWidth: true
        text: "I have reviewed every finding, photo and reading in this report."
        checked: dialog.model.reviewed
        onActivated: dialog.model.reviewed = !dialog.model.reviewed
    }
}
