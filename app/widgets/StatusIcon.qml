import QtQuick
import Kestrova

// The icon of a plan status (a PlanStatus value: PlanStatus.Done, ...) at the given size.
Icon {
    id: icon

    required property int status
    property real size: Theme.iconM

    width: size
    height: size
    name: Theme.statusIcon(status)
    color: Theme.statusColor(status)
    Accessible.role: Accessible.Graphic
    Accessible.name: Theme.statusLabel(status)
}
