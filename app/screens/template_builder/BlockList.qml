import QtQuick
import QtQuick.Layouts
import Kestrova

// The builder's blocks in order. A row dragged by its handle drops into the gap nearest to
// where it is let go, marked by a line while it is dragged.
Item {
    id: list

    required property TemplateBuilder controller
    readonly property int count: controller.blocks.count
    readonly property real rowHeight: 60
    readonly property real pitch: rowHeight + column.spacing
    // The row being dragged and how far; -1 when none is.
    property int dragIndex: -1
    property real dragOffset: 0
    // Where the dragged row would go, as a gap of the list counted before it is taken out.
    readonly property int dropGap: {
        const place = Math.max(0, Math.min(count - 1, dragIndex + Math.round(dragOffset / pitch)))
        return place > dragIndex ? place + 1 : place
    }

    implicitHeight: column.implicitHeight

    function wire(row: FormBlockRow) {
        row.last = Qt.binding(() => row.index === list.count - 1)
        row.dragOffset = Qt.binding(() => list.dragIndex === row.index ? list.dragOffset : 0)
        row.clicked.connect(() => list.controller.editBlock(row.index))
        row.removeClicked.connect(() => list.controller.removeBlock(row.index))
        row.moveUp.connect(() => list.controller.moveUp(row.index))
        row.moveDown.connect(() => list.controller.moveDown(row.index))
        row.dragStarted.connect(() => {
            list.dragOffset = 0
            list.dragIndex = row.index
        })
        row.dragMoved.connect(offset => list.dragOffset = offset)
        row.dragEnded.connect(() => {
            const from = list.dragIndex
            const gap = list.dropGap
            list.dragIndex = -1
            list.dragOffset = 0
            list.controller.moveBlock(from, gap)
        })
    }

    ColumnLayout {
        id: column
        width: parent.width
        spacing: Theme.space1

        Repeater {
            model: list.controller.blocks
            onItemAdded: (index, item) => list.wire(item as FormBlockRow)
            FormBlockRow {
                Layout.fillWidth: true
                implicitHeight: 60
            }
        }
    }
    Rectangle {
        visible: list.dragIndex >= 0 && list.dropGap !== list.dragIndex && list.dropGap !== list.dragIndex + 1
        y: list.dropGap * list.pitch - height / 2 - column.spacing / 2
        width: parent.width
        height: Theme.markerWidth
        radius: height / 2
        color: Theme.accent
    }
}
