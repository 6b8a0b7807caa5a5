import QtQuick
import QtQuick.Controls.Basic
import Qt.labs.qmlmodels
import Kestrova

// The hub of one job: the locked banner, the job details (step 1), and then one list of rows
// for the areas and structures (2), the test plan (3), the progress (4) and the finish (5).
// The list makes only the rows in view; the sections it holds are drawn a row at a time.
ScreenPage {
    id: page

    required property ProjectScreenController controller

    pageTitle: controller.title
    leading: IconButton {
        iconName: "arrow_back"
        tip: "Back"
        onClicked: page.controller.back()
    }
    actions: [
        MenuButton {
            entries: ["Delete project"]
            onTriggered: page.controller.deleteProject()
        }
    ]

    ListView {
        id: list

        readonly property real columnWidth: Math.min(width - 32, 760)
        readonly property real columnX: (width - columnWidth) / 2

        anchors.fill: parent
        clip: true
        model: page.controller.rows
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}

        // The header and the rows read this page's ids: Qt 6.4 makes them in the page's context
        // but has no way yet to declare that to qmllint.
        // qmllint disable unqualified
        header: Column {
            x: list.columnX
            width: list.columnWidth
            topPadding: page.barHeight + 20
            bottomPadding: 16
            spacing: 16
            LockedBanner {
                width: parent.width
                text: page.controller.bannerText
            }
            JobSection {
                id: jobSection
                width: parent.width
                controller: page.controller
            }
            // A new job opens with its details: its name takes the keyboard.
            Binding {
                target: page
                property: "firstField"
                value: page.controller.jobOpen ? jobSection.firstField : null
            }
        }

        delegate: DelegateChooser {
            role: "kind"
            DelegateChoice {
                roleValue: "areasHead"
                AreasHeadRow {
                    x: list.columnX
                    width: list.columnWidth
                    controller: page.controller
                }
            }
            DelegateChoice {
                roleValue: "noAreas"
                NoAreasRow {
                    x: list.columnX
                    width: list.columnWidth
                    controller: page.controller
                }
            }
            DelegateChoice {
                roleValue: "areaHead"
                AreaHeadRow {
                    x: list.columnX
                    width: list.columnWidth
                    controller: page.controller
                }
            }
            DelegateChoice {
                roleValue: "structure"
                StructureRow {
                    x: list.columnX
                    width: list.columnWidth
                    controller: page.controller
                }
            }
            DelegateChoice {
                roleValue: "addStructures"
                AddStructuresRow {
                    x: list.columnX
                    width: list.columnWidth
                    controller: page.controller
                }
            }
            DelegateChoice {
                roleValue: "plan"
                TestPlanSection {
                    x: list.columnX
                    width: list.columnWidth
                    controller: page.controller
                }
            }
            DelegateChoice {
                roleValue: "progressHead"
                ProgressHeadRow {
                    x: list.columnX
                    width: list.columnWidth
                }
            }
            DelegateChoice {
                roleValue: "openTest"
                OpenTestRow {
                    x: list.columnX
                    width: list.columnWidth
                    controller: page.controller
                }
            }
            DelegateChoice {
                roleValue: "finish"
                FinishSection {
                    x: list.columnX
                    width: list.columnWidth
                    controller: page.controller
                }
            }
        }

        footer: Item {
            width: list.width
            height: 72
        }
        // qmllint enable unqualified
    }
}
