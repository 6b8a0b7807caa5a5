import QtQuick
import Kestrova

// A conflict copy beside the job it copies: what differs, the side taken for each, and the merge.
ScreenPage {
    id: page

    required property MergeController controller

    pageTitle: page.controller.title
    leading: IconButton {
        iconName: "arrow_back"
        tip: "Back"
        onClicked: page.controller.back()
    }
}
