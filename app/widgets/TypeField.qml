import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Kestrova

// The structure's type: a labelled text field that offers the structure types containing
// what is typed. Typing passes the text on as it is; picking a suggestion puts it in the field
// and passes it on. Down opens the suggestions and moves into them, Enter picks, Escape
// closes them.
FocusScope {
    id: field

    property string label
    property string initialText
    // The suggestions for the text last asked about: the holder answers suggestionsWanted
    // by setting them.
    property list<string> suggestions

    signal edited(string text)
    signal suggestionsWanted(string text)

    function pick(text: string) {
        input.text = text
        suggestions.close()
        input.forceActiveFocus()
        field.edited(text)
    }
    // Closes the suggestions when the keyboard left both the field and the list.
    function closeIfLeft() {
        if (input.activeFocus)
            return
        for (let i = 0; i < choices.count; ++i) {
            if (choices.itemAt(i).activeFocus)
                return
        }
        suggestions.close()
    }
    function offer() {
        field.suggestionsWanted(input.text)
        choices.model = field.suggestions
        if (choices.count > 0)
            suggestions.open()
        else
            suggestions.close()
    }

    implicitWidth: Theme.fieldWidth

    // Focus moves in two steps: the check waits until the new holder has it.
    Timer {
        id: leaveCheck
        interval: 0
        onTriggered: field.closeIfLeft()
    }
    implicitHeight: layout.implicitHeight + Theme.space6

    ColumnLayout {
        id: layout
        width: parent.width
        spacing: Theme.space3

        Text {
            Layout.fillWidth: true
            text: field.label
            color: input.activeFocus ? Theme.accent : Theme.muted
            font: Theme.captionMedium
            elide: Text.ElideRight
            // Read as the field's name.
            Accessible.ignored: true
        }
        TextField {
            id: input

            readonly property bool keyboardFocus: KeyboardFocus.active

            Layout.fillWidth: true
            focus: true
            color: Theme.ink
            font: Theme.body
            selectByMouse: true
            leftPadding: Theme.space6
            rightPadding: Theme.controlHeight
            topPadding: Theme.space7
            bottomPadding: Theme.space7
            Accessible.name: field.label
            // The text is read once; it is never bound back.
            Component.onCompleted: text = field.initialText
            onActiveFocusChanged: leaveCheck.restart()
            onTextEdited: {
                field.edited(text)
                field.offer()
            }
            Keys.onDownPressed: {
                if (!suggestions.opened)
                    field.offer()
                if (choices.count > 0)
                    choices.itemAt(0).forceActiveFocus()
            }
            Keys.onEscapePressed: event => {
                event.accepted = suggestions.opened
                suggestions.close()
            }
            background: FieldFrame {
                editable: input.enabled
                focused: input.activeFocus
                ringShown: input.keyboardFocus
            }
            IconButton {
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                visible: input.enabled
                iconName: "arrow_drop_down"
                tip: "Show types"
                focusPolicy: Qt.NoFocus
                onClicked: suggestions.opened ? suggestions.close() : field.offer()
            }
        }
    }

    Popup {
        id: suggestions
        y: layout.height + Theme.space2
        width: field.width
        padding: Theme.space3
        // The field keeps the keyboard until Down moves into the list.
        focus: false
        closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutsideParent
        implicitHeight: Math.min(list.implicitHeight + topPadding + bottomPadding, 280)
        background: Rectangle {
            radius: Theme.radiusL
            color: Theme.surface
            border.width: Theme.hairlineWidth
            border.color: Theme.line
        }
        Flickable {
            anchors.fill: parent
            clip: true
            implicitHeight: list.implicitHeight
            contentHeight: list.implicitHeight
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar {}
            Column {
                id: list
                width: parent.width
                Repeater {
                    id: choices
                    // Each suggestion reads the field: Qt 6.4 makes delegates in this file's
                    // context but has no way yet to declare that to qmllint.
                    // qmllint disable unqualified
                    delegate: ItemDelegate {
                        id: choice
                        required property string modelData
                        required property int index
                        width: list.width
                        text: modelData
                        leftPadding: Theme.space7
                        Accessible.name: text
                        Accessible.onPressAction: clicked()
                        Keys.onReturnPressed: clicked()
                        Keys.onEnterPressed: clicked()
                        onActiveFocusChanged: leaveCheck.restart()
                        Keys.onUpPressed: {
                            if (index === 0)
                                input.forceActiveFocus()
                            else
                                choices.itemAt(index - 1).forceActiveFocus()
                        }
                        Keys.onDownPressed: {
                            if (index + 1 < choices.count)
                                choices.itemAt(index + 1).forceActiveFocus()
                        }
                        onClicked: field.pick(modelData)
                        contentItem: Text {
                            text: choice.text
                            font: Theme.body
                            color: Theme.ink
                            elide: Text.ElideRight
                            verticalAlignment: Text.AlignVCenter
                            Accessible.ignored: true
                        }
                        background: Rectangle {
                            implicitHeight: Theme.controlHeight
                            radius: Theme.radiusM
                            color: Theme.ink
                            opacity: choice.activeFocus ? 0.07 : choice.hovered ? 0.04 : 0
                        }
                    }
                    // qmllint enable unqualified
                }
            }
        }
    }
}
