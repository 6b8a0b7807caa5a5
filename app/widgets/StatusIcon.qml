import QtQuick
import Kestrova

// The icon of a plan status ("notStarted", "inProgress", "done", "leftWithReason",
// "skipped") at the given size.
Icon {
    id: icon

    required property string status
    property real size: 20

    width: size
    height: size
    name: "status_" + status
    color: Theme.statusColor(status)
    Accessible.role: Accessible.Graphic
    Accessible.name: Theme.statusLabel(status)
}
