import QtQuick
import QtQuick.Layouts
import Kestrova

// Step 1, the job details: the header with its button ("Done", "Edit" or "Show") and, when
// closed, a summary line; the inspection a follow-up job follows; when open, the nine fields. The text fields take their text once and
// pass on every key; the inspection date opens the date picker.
Item {
    id: section

    required property ProjectScreenController controller
    // The first of the open section's fields, the job's name.
    property Item firstField: null

    implicitHeight: card.implicitHeight + Theme.space4

    GlassCard {
        id: card
        width: parent.width
        spacing: Theme.space7

        StepHeader {
            Layout.fillWidth: true
            step: 1
            title: "Project"
            subtitle: section.controller.jobSubtitle
            PillButton {
                kind: "text"
                text: section.controller.jobButtonText
                onClicked: section.controller.toggleJob()
            }
        }
        // A follow-up job: the inspection it follows.
        RowLayout {
            Layout.fillWidth: true
            visible: section.controller.followsText !== ""
            spacing: Theme.space3
            Icon {
                Layout.alignment: Qt.AlignTop
                implicitWidth: Theme.iconM
                implicitHeight: Theme.iconM
                name: "history"
                color: Theme.muted
            }
            PlainText {
                Layout.fillWidth: true
                text: section.controller.followsText
                color: Theme.muted
                style: Theme.subtitle
                wrapMode: Text.Wrap
            }
        }
        Rectangle {
            Layout.fillWidth: true
            visible: section.controller.jobOpen
            implicitHeight: Theme.hairlineWidth
            color: Theme.hairline
        }
        // Made when the section opens; a key in a field changes nothing here.
        ColumnLayout {
            Layout.fillWidth: true
            visible: section.controller.jobOpen
            spacing: 0
            Repeater {
                model: section.controller.jobOpen ? section.controller.jobFields : []
                // The fields read this section's ids: Qt 6.4 makes them in the section's context
                // but has no way yet to declare that to qmllint.
                // qmllint disable unqualified
                delegate: ColumnLayout {
                    id: fieldRow
                    required property var modelData
                    required property int index
                    Layout.fillWidth: true
                    spacing: 0
                    LiveField {
                        id: liveField
                        Layout.fillWidth: true
                        visible: !fieldRow.modelData.date
                        label: fieldRow.modelData.label
                        maxLines: fieldRow.modelData.lines
                        enabled: section.controller.editable
                        initialText: section.controller.fieldText(fieldRow.index)
                        onEdited: text => section.controller.setField(fieldRow.index, text)
                    }
                    DateField {
                        Layout.fillWidth: true
                        visible: fieldRow.modelData.date
                        label: fieldRow.modelData.label
                        text: section.controller.visitDateText
                        editable: section.controller.editable
                        onPicked: section.controller.pickVisitDate()
                    }
                    Component.onCompleted: {
                        if (fieldRow.index === 0)
                            section.firstField = liveField
                    }
                }
                // qmllint enable unqualified
            }
        }
    }
}
