import QtQuick
import Kestrova

// A plain page with a title and a way back, for the screens still to be built.
ScreenPage {
    id: page

    required property PlainScreen controller

    pageTitle: page.controller.title
    leading: IconButton {
        iconName: "arrow_back"
        tip: "Back"
        onClicked: page.controller.back()
    }
}
