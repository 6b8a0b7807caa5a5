import QtQuick
import QtQuick.Layouts
import Kestrova

// The form as it will be filled in, on answers that are never stored. The page scrolls it: it
// is as tall as its blocks.
RecordFormView {
    required property TemplateBuilder controller

    form: controller.previewForm
    interactive: false
    implicitHeight: contentHeight
    Layout.preferredHeight: contentHeight
}
