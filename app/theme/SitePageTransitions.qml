import QtQuick

// The page transition of every platform: fade forwards. The page comes in from a quarter of
// the width to the right as it fades in, while the page under it moves a quarter to the left
// and fades out; going back reverses both. Each page carries its own site background.
QtObject {
    id: transitions

    property real width: 0
    readonly property int duration: 320

    property Transition pushEnter: Transition {
        ParallelAnimation {
            NumberAnimation { property: "x"; from: transitions.width / 4; to: 0; duration: transitions.duration; easing.type: Easing.OutCubic }
            NumberAnimation { property: "opacity"; from: 0; to: 1; duration: transitions.duration; easing.type: Easing.OutCubic }
        }
    }
    property Transition pushExit: Transition {
        ParallelAnimation {
            NumberAnimation { property: "x"; from: 0; to: -transitions.width / 4; duration: transitions.duration; easing.type: Easing.OutCubic }
            NumberAnimation { property: "opacity"; from: 1; to: 0; duration: transitions.duration; easing.type: Easing.OutCubic }
        }
    }
    property Transition popEnter: Transition {
        ParallelAnimation {
            NumberAnimation { property: "x"; from: -transitions.width / 4; to: 0; duration: transitions.duration; easing.type: Easing.OutCubic }
            NumberAnimation { property: "opacity"; from: 0; to: 1; duration: transitions.duration; easing.type: Easing.OutCubic }
        }
    }
    property Transition popExit: Transition {
        ParallelAnimation {
            NumberAnimation { property: "x"; from: 0; to: transitions.width / 4; duration: transitions.duration; easing.type: Easing.OutCubic }
            NumberAnimation { property: "opacity"; from: 1; to: 0; duration: transitions.duration; easing.type: Easing.OutCubic }
        }
    }
}
