import QtQuick
import Kestrova

// A plain page with a title and a way back, for the screens still to be built (the project
// screen and the template builder).
ScreenPage {
    id: page

    required property AppScope scope
    required property string title
    property string subject
    property bool shown: true

    pageTitle: page.title
    leading: IconButton {
        iconName: "arrow_back"
        tip: "Back"
        onClicked: page.scope.navigator.back()
    }
}
