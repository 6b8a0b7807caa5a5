import QtQuick
import QtQuick.Controls.Basic
import Kestrova

// The text field of every form: a label over a rounded box, the hint while it is empty, an
// optional unit after the text, and a helper line under it, red in the error state.
//
// The text starts as `initialText`, read once when the field is made; a later change of
// `initialText` does not replace what is shown. Every edit (a key, a paste, a cut, an undo) is
// passed on at once by `edited(text)`; nothing is written back into the field. One line while
// `maxLines` is 1 (Enter gives `accepted()`); otherwise the box grows from `minLines` up to
// `maxLines` lines and then scrolls. `allowedCharacters` lets only characters of that class
// in, such as "[0-9.\\-]" for a signed decimal number.
FocusScope {
    id: field

    property string label
    // Read after the label by screen readers.
    property string description
    property string initialText
    property string hint
    property string suffix
    property string helperText
    // The helper line's colour and weight, for messages such as a limit that is met.
    property color helperColor: Theme.muted
    property bool helperStrong: false
    property bool error: false
    property string allowedCharacters
    property int inputMethodHints: Qt.ImhNone
    property int minLines: 1
    property int maxLines: 1
    property bool dense: false
    // Space kept free under the field.
    property real gapBelow: 0
    readonly property bool multiLine: maxLines > 1
    readonly property string text: multiLine ? area.text : input.text
    readonly property int cursorPosition: multiLine ? area.cursorPosition : input.cursorPosition
    readonly property bool editing: field.activeFocus

    signal edited(string text)
    signal accepted

    // Empties the field without passing an edit on.
    function clear() {
        area.started = false
        area.clear()
        area.started = true
        input.clear()
    }

    implicitWidth: Theme.fieldWidth
    implicitHeight: box.y + box.height + (helper.visible ? Theme.space3 + helper.implicitHeight : 0) + gapBelow
    activeFocusOnTab: false

    FontMetrics {
        id: metrics
        font: Theme.body
    }

    // Stacked by their heights rather than by a layout, so that the height follows the text at
    // once.
    Text {
        id: labelText
        width: parent.width
        visible: field.label !== ""
        text: field.label
        color: field.error ? Theme.flag : field.editing ? Theme.accent : Theme.muted
        font: Theme.captionMedium
        elide: Text.ElideRight
        // Read as the field's name.
        Accessible.ignored: true
    }
    FieldFrame {
        id: box
        y: labelText.visible ? labelText.implicitHeight + Theme.space3 : 0
        width: parent.width
        height: field.multiLine ? scroller.implicitHeight : input.implicitHeight
        editable: field.enabled
        focused: field.editing
        error: field.error
        ringShown: input.keyboardFocus || area.keyboardFocus

        // One line: Enter gives `accepted`, and is left to a dialog to confirm.
        TextField {
            id: input

            readonly property bool keyboardFocus: KeyboardFocus.active

            anchors.left: parent.left
            anchors.right: suffixText.visible ? suffixText.left : parent.right
            anchors.verticalCenter: parent.verticalCenter
            visible: !field.multiLine
            focus: !field.multiLine
            color: field.enabled ? Theme.ink : Theme.muted
            font: Theme.body
            placeholderText: field.hint
            placeholderTextColor: Theme.muted
            selectByMouse: true
            verticalAlignment: TextInput.AlignVCenter
            leftPadding: Theme.space6
            rightPadding: Theme.space6
            topPadding: field.dense ? 9 : Theme.space7
            bottomPadding: field.dense ? 9 : Theme.space7
            inputMethodHints: field.inputMethodHints
            validator: field.allowedCharacters !== "" ? allowed : null
            Accessible.name: field.label !== "" ? field.label : field.hint
            Accessible.description: field.description
            background: null
            onTextEdited: field.edited(text)
            onAccepted: field.accepted()

            RegularExpressionValidator {
                id: allowed
                regularExpression: field.allowedCharacters !== "" ? new RegExp("^" + field.allowedCharacters + "*$") : /.*/
            }
        }
        // Several lines: from minLines up to maxLines lines, then the text scrolls.
        Flickable {
            id: scroller

            readonly property real chrome: area.topPadding + area.bottomPadding

            anchors.left: parent.left
            anchors.right: suffixText.visible ? suffixText.left : parent.right
            height: parent.height
            visible: field.multiLine
            implicitHeight: Math.max(field.minLines * metrics.height + chrome,
                                     Math.min(area.implicitHeight, field.maxLines * metrics.height + chrome))
            contentWidth: width
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar {}

            TextArea.flickable: TextArea {
                id: area

                // Every change after the first text is the user's: the field never sets it
                // again, and `clear` holds it back.
                property bool started: false
                readonly property bool keyboardFocus: KeyboardFocus.active

                focus: field.multiLine
                color: field.enabled ? Theme.ink : Theme.muted
                font: Theme.body
                placeholderText: field.hint
                placeholderTextColor: Theme.muted
                selectByMouse: true
                wrapMode: TextEdit.Wrap
                leftPadding: Theme.space6
                rightPadding: Theme.space6
                topPadding: field.dense ? 9 : Theme.space7
                bottomPadding: field.dense ? 9 : Theme.space7
                inputMethodHints: field.inputMethodHints | Qt.ImhMultiLine
                Accessible.name: field.label !== "" ? field.label : field.hint
                Accessible.description: field.description
                background: null
                // Tab leaves the field, as in every other field, instead of typing a tab.
                Keys.onTabPressed: area.nextItemInFocusChain(true).forceActiveFocus(Qt.TabFocusReason)
                Keys.onBacktabPressed: area.nextItemInFocusChain(false).forceActiveFocus(Qt.BacktabFocusReason)
                onTextChanged: {
                    if (started)
                        field.edited(text)
                }
            }
        }
        PlainText {
            id: suffixText
            anchors.right: parent.right
            anchors.rightMargin: Theme.space6
            anchors.verticalCenter: field.multiLine ? undefined : parent.verticalCenter
            anchors.top: field.multiLine ? parent.top : undefined
            anchors.topMargin: Theme.space5
            visible: field.suffix !== ""
            text: field.suffix
            color: Theme.muted
        }
    }
    PlainText {
        id: helper
        y: box.y + box.height + Theme.space3
        width: parent.width
        visible: text !== ""
        text: field.helperText
        color: field.error ? Theme.flag : field.helperColor
        style: field.helperStrong ? Theme.captionSemiBold : Theme.caption
        wrapMode: Text.Wrap
        maximumLineCount: 2
        elide: Text.ElideRight
    }

    // The text is read once, when the field is made; it is never bound back.
    Component.onCompleted: {
        if (multiLine)
            area.text = initialText
        else
            input.text = initialText
        area.started = true
    }
}
