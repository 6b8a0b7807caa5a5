import QtQuick
import QtQuick.Layouts
import Kestrova

// One photo, whole, in a 4:3 frame with its markup drawn over it, and its caption under it.
// When the photo may be edited, the markup's tools stand over the picture: the shape to draw
// (P, A, E, R, T, M), its colour (1, 2, 3) and stroke, undo (Ctrl+Z), redo (Ctrl+Shift+Z)
// and clear; under it, the list of shapes, each selected by Tab and a press, moved with the
// arrow keys and removed with Delete. The mouse or a pen draws on the picture; Enter on the
// picture puts the tool's shape in its middle. "Delete" (only when the photo may be edited)
// answers "delete" at once; "Done", Escape or a click outside answer "done". The caption and
// the markup are passed to the model on every edit and stored however the viewer ends.
DialogShell {
    id: viewer

    required property PhotoViewerModel model
    readonly property MarkupEditor markup: model.markup
    readonly property bool editable: model.editable

    function keyOnMarkup(event: KeyEvent) {
        event.accepted = viewer.markup.key(event.key, event.modifiers)
    }

    preferredWidth: editable ? 760 : 520
    confirmText: "Done"
    cancelShown: false
    extraText: editable ? "Delete" : ""
    extraTone: Theme.flag
    extraValue: "delete"
    confirmValue: "done"
    dismissValue: "done"
    initialFocus: editable ? caption as Item : viewer.confirmButton

    component ToolChip: ChoiceChip {
        required property var modelData
        property string group
        compact: true
        text: modelData.text
        Accessible.description: group + ", shortcut " + modelData.key
    }

    Flow {
        Layout.fillWidth: true
        visible: viewer.editable
        spacing: Theme.space3
        Repeater {
            model: [{
                    "tool": "pen",
                    "text": "Pen",
                    "key": "P"
                }, {
                    "tool": "arrow",
                    "text": "Arrow",
                    "key": "A"
                }, {
                    "tool": "ellipse",
                    "text": "Ellipse",
                    "key": "E"
                }, {
                    "tool": "rect",
                    "text": "Rectangle",
                    "key": "R"
                }, {
                    "tool": "text",
                    "text": "Text",
                    "key": "T"
                }, {
                    "tool": "measure",
                    "text": "Measure",
                    "key": "M"
                }]
            ToolChip {
                group: "Tool"
                // Qt 6.4 makes delegates in this file's context but has no way yet to declare that
                // to qmllint.
                // qmllint disable unqualified
                selected: viewer.markup.tool === modelData.tool
                onClicked: viewer.markup.tool = modelData.tool
                // qmllint enable unqualified
            }
        }
    }
    Flow {
        Layout.fillWidth: true
        visible: viewer.editable
        spacing: Theme.space3
        Repeater {
            model: [{
                    "color": "#e53935",
                    "text": "Red",
                    "key": "1"
                }, {
                    "color": "#ffd600",
                    "text": "Yellow",
                    "key": "2"
                }, {
                    "color": "#ffffff",
                    "text": "White",
                    "key": "3"
                }]
            Row {
                id: colorChoice
                required property var modelData
                spacing: Theme.space2
                Rectangle {
                    anchors.verticalCenter: parent.verticalCenter
                    width: 14
                    height: 14
                    radius: 7
                    color: colorChoice.modelData.color
                    border.width: 1
                    border.color: Theme.ink
                    Accessible.ignored: true
                }
                ToolChip {
                    modelData: colorChoice.modelData
                    group: "Colour"
                    // Qt 6.4 makes delegates in this file's context but has no way yet to declare that
                    // to qmllint.
                    // qmllint disable unqualified
                    selected: viewer.markup.color === modelData.color
                    onClicked: viewer.markup.color = modelData.color
                    // qmllint enable unqualified
                }
            }
        }
        Item {
            width: Theme.space4
            height: 1
        }
        Repeater {
            model: [{
                    "width": "thin",
                    "text": "Thin",
                    "key": "["
                }, {
                    "width": "medium",
                    "text": "Medium",
                    "key": "\\"
                }, {
                    "width": "thick",
                    "text": "Thick",
                    "key": "]"
                }]
            ToolChip {
                group: "Stroke"
                // Qt 6.4 makes delegates in this file's context but has no way yet to declare that
                // to qmllint.
                // qmllint disable unqualified
                selected: viewer.markup.width === modelData.width
                onClicked: viewer.markup.width = modelData.width
                // qmllint enable unqualified
            }
        }
    }
    Flow {
        Layout.fillWidth: true
        visible: viewer.editable
        spacing: Theme.space3
        PillButton {
            text: "Undo"
            kind: "text"
            enabled: viewer.markup.canUndo
            opacity: enabled ? 1 : Theme.disabledOpacity
            Accessible.description: "Shortcut Ctrl+Z"
            onClicked: viewer.markup.undo()
        }
        PillButton {
            text: "Redo"
            kind: "text"
            enabled: viewer.markup.canRedo
            opacity: enabled ? 1 : Theme.disabledOpacity
            Accessible.description: "Shortcut Ctrl+Shift+Z"
            onClicked: viewer.markup.redo()
        }
        PillButton {
            text: "Clear markup"
            kind: "text"
            tone: Theme.flag
            enabled: viewer.markup.count > 0
            opacity: enabled ? 1 : Theme.disabledOpacity
            onClicked: viewer.markup.clear()
        }
    }
    TextInputField {
        id: labelField
        Layout.fillWidth: true
        visible: viewer.editable && viewer.markup.toolTakesText
        label: viewer.markup.tool === "text" ? "Label text" : "Measured value (e.g. 0.6 mm)"
        initialText: viewer.markup.labelText
        onEdited: text => viewer.markup.labelText = text
    }
    PlainText {
        Layout.fillWidth: true
        visible: text !== ""
        text: viewer.markup.hint
        color: Theme.flag
        Accessible.role: Accessible.AlertMessage
    }

    Rectangle {
        id: frame
        Layout.fillWidth: true
        // From the column, whose width is known before it lays out its items; with the tools, no
        // taller than leaves them room in the window.
        Layout.preferredHeight: viewer.editable ? Math.min(parent.width * 3 / 4, Math.max(200, (viewer.parent ? viewer.parent.height : 720) - 400)) : parent.width * 3 / 4
        radius: Theme.radiusL
        color: Theme.accentSoft
        Accessible.role: Accessible.Graphic
        Accessible.name: caption.text !== "" ? caption.text : "Photo"

        Icon {
            anchors.centerIn: parent
            width: Theme.controlHeight
            height: Theme.controlHeight
            visible: !canvas.ready
            name: "image"
            color: Theme.accent
            opacity: Theme.placeholderOpacity
        }
        MarkupCanvas {
            id: canvas
            anchors.fill: parent
            photos: viewer.model.photos
            fileId: viewer.model.fileId
            editor: viewer.markup
            activeFocusOnTab: viewer.editable
            Accessible.role: Accessible.Canvas
            Accessible.name: "Markup on the photo"
            Accessible.description: "Drag to draw. Enter puts the shape in the middle; the arrow keys move the selected shape, Delete removes it."
            Accessible.focusable: viewer.editable
            Keys.onPressed: event => {
                if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter) {
                    viewer.markup.addInMiddle()
                    event.accepted = true
                } else {
                    viewer.keyOnMarkup(event)
                }
            }
            FocusRing {
                shown: canvas.activeFocus && KeyboardFocus.active
                cornerRadius: Theme.radiusL
                inset: Theme.focusRingGap + Theme.focusRingWidth
            }
        }
    }
    Flow {
        id: shapeList
        Layout.fillWidth: true
        visible: viewer.editable && viewer.markup.count > 0
        spacing: Theme.space3
        Keys.onPressed: event => viewer.keyOnMarkup(event)
        Repeater {
            model: viewer.markup.shapeNames
            ChoiceChip {
                required property string modelData
                required property int index
                compact: true
                text: modelData
                // Qt 6.4 makes delegates in this file's context but has no way yet to declare that
                // to qmllint.
                // qmllint disable unqualified
                selected: viewer.markup.selected === index
                // qmllint enable unqualified
                Accessible.description: "Shape: arrow keys move it, Delete removes it"
                // Qt 6.4 makes delegates in this file's context but has no way yet to declare that
                // to qmllint.
                // qmllint disable unqualified
                onClicked: viewer.markup.selected = selected ? -1 : index
                // qmllint enable unqualified
            }
        }
    }
    TextInputField {
        id: caption
        Layout.fillWidth: true
        label: "Caption"
        initialText: viewer.model.caption
        enabled: viewer.model.editable
        onEdited: text => viewer.model.setCaption(text)
    }

    Shortcut {
        sequences: ["P"]
        enabled: viewer.editable
        onActivated: viewer.markup.tool = "pen"
    }
    Shortcut {
        sequences: ["A"]
        enabled: viewer.editable
        onActivated: viewer.markup.tool = "arrow"
    }
    Shortcut {
        sequences: ["E"]
        enabled: viewer.editable
        onActivated: viewer.markup.tool = "ellipse"
    }
    Shortcut {
        sequences: ["R"]
        enabled: viewer.editable
        onActivated: viewer.markup.tool = "rect"
    }
    Shortcut {
        sequences: ["T"]
        enabled: viewer.editable
        onActivated: viewer.markup.tool = "text"
    }
    Shortcut {
        sequences: ["M"]
        enabled: viewer.editable
        onActivated: viewer.markup.tool = "measure"
    }
    Shortcut {
        sequences: ["1"]
        enabled: viewer.editable
        onActivated: viewer.markup.color = "#e53935"
    }
    Shortcut {
        sequences: ["2"]
        enabled: viewer.editable
        onActivated: viewer.markup.color = "#ffd600"
    }
    Shortcut {
        sequences: ["3"]
        enabled: viewer.editable
        onActivated: viewer.markup.color = "#ffffff"
    }
    Shortcut {
        sequences: ["["]
        enabled: viewer.editable
        onActivated: viewer.markup.width = "thin"
    }
    Shortcut {
        sequences: ["\\"]
        enabled: viewer.editable
        onActivated: viewer.markup.width = "medium"
    }
    Shortcut {
        sequences: ["]"]
        enabled: viewer.editable
        onActivated: viewer.markup.width = "thick"
    }
    Shortcut {
        sequences: ["Ctrl+Z"]
        enabled: viewer.editable
        onActivated: viewer.markup.undo()
    }
    Shortcut {
        sequences: ["Ctrl+Shift+Z", "Ctrl+Y"]
        enabled: viewer.editable
        onActivated: viewer.markup.redo()
    }
}
