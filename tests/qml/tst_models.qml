import QtQuick
import QtTest
import Qt.labs.qmlmodels
import Kestrova

// One list whose rows are of several kinds, each drawn by its own delegate: how the record form
// shows blocks of every kind in one view that makes only the rows on screen.
TestCase {
    id: test
    name: "Models"
    width: 400
    height: 300
    when: windowShown
    visible: true

    ListModel {
        id: blocks
        ListElement { kind: "header"; label: "Pedestal dimensions" }
        ListElement { kind: "number"; label: "Height" }
        ListElement { kind: "header"; label: "Level and tilt" }
    }

    ListView {
        id: list
        width: 400
        height: 300
        model: blocks
        delegate: DelegateChooser {
            role: "kind"
            DelegateChoice {
                roleValue: "header"
                Text {
                    required property string label
                    objectName: "header"
                    text: label
                }
            }
            DelegateChoice {
                roleValue: "number"
                TextInput {
                    required property string label
                    objectName: "number"
                    text: label
                }
            }
        }
    }

    function test_each_row_gets_the_delegate_of_its_kind() {
        tryCompare(list, "count", 3)
        compare(list.itemAtIndex(0).objectName, "header")
        compare(list.itemAtIndex(1).objectName, "number")
        compare(list.itemAtIndex(2).text, "Level and tilt")
        blocks.move(2, 0, 1)
        tryVerify(() => list.itemAtIndex(0) !== null && list.itemAtIndex(0).text === "Level and tilt")
    }
}
