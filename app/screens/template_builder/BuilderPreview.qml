import QtQuick
import QtQuick.Layouts
import Kestrova

// The form as it will be filled in.
ColumnLayout {
    id: preview

    required property TemplateBuilder controller

    spacing: 6
    Repeater {
        model: preview.controller.blocks
        PlainText {
            id: label
            required property string title
            required property bool header
            Layout.fillWidth: true
            Layout.topMargin: header ? 12 : 0
            text: title
            color: header ? Theme.accent : Theme.ink
            style: header ? Theme.cardTitle : Theme.body
            wrapMode: Text.Wrap
        }
    }
}
