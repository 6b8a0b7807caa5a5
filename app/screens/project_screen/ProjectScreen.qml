import QtQuick
import Qt.labs.qmlmodels
import Kestrova

// The hub of one job: the locked banner, a conflict copy's banner, the job details (step 1), and then one list of rows
// for the areas and structures (2), the site plans (3), the test plan (4), the progress (5) and
// the finish (6). The list makes only the rows in view; the sections it holds are drawn a row
// at a time. Ctrl+V adds the picture or drawing the clipboard holds as a site plan, unless a
// text field takes the key.
ListPage {
    id: page

    required property ProjectScreenController controller
    // Whether the list has been scrolled: until it is, it shows the header from its top.
    property bool scrolled: false

    pageTitle: controller.title
    model: page.controller.rows
    onBack: page.controller.back()
    actions: [
        MenuButton {
            entries: [{ text: "Start the next inspection", enabled: page.controller.idle },
                "Delete project"]
            onTriggered: index => index === 0 ? page.controller.startNextInspection()
                                              : page.controller.deleteProject()
        }
    ]

    // The header and the rows read this page's ids: Qt 6.4 makes them in the page's context
    // but has no way yet to declare that to qmllint.
    // qmllint disable unqualified
    header: Column {
        x: page.columnX
        // The banners' texts wrap once the column has its width, and the header grows: a list
        // not yet scrolled keeps it in view from its top, under the app bar.
        onHeightChanged: {
            if (!page.scrolled)
                page.list.positionViewAtBeginning()
        }
        width: page.columnWidth
        topPadding: page.barHeight + Theme.space10
        bottomPadding: Theme.space8
        spacing: Theme.space8
        LockedBanner {
            width: parent.width
            text: page.controller.bannerText
        }
        CopyBanner {
            width: parent.width
            controller: page.controller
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

    Shortcut {
        sequences: ["Ctrl+V", "Shift+Ins"]
        enabled: page.visible && page.controller.editable
        onActivated: page.controller.pasteSitePlan()
    }

    delegate: DelegateChooser {
        role: "kind"
        DelegateChoice {
            roleValue: "areasHead"
            AreasHeadRow {
                x: page.columnX
                width: page.columnWidth
                controller: page.controller
            }
        }
        DelegateChoice {
            roleValue: "noAreas"
            NoAreasRow {
                x: page.columnX
                width: page.columnWidth
                controller: page.controller
            }
        }
        DelegateChoice {
            roleValue: "areaHead"
            AreaHeadRow {
                x: page.columnX
                width: page.columnWidth
                controller: page.controller
            }
        }
        DelegateChoice {
            roleValue: "structure"
            StructureRow {
                x: page.columnX
                width: page.columnWidth
                controller: page.controller
            }
        }
        DelegateChoice {
            roleValue: "addStructures"
            AddStructuresRow {
                x: page.columnX
                width: page.columnWidth
                controller: page.controller
            }
        }
        DelegateChoice {
            roleValue: "sitePlansHead"
            SitePlansHeadRow {
                x: page.columnX
                width: page.columnWidth
                controller: page.controller
            }
        }
        DelegateChoice {
            roleValue: "sitePlan"
            SitePlanRow {
                x: page.columnX
                width: page.columnWidth
                controller: page.controller
            }
        }
        DelegateChoice {
            roleValue: "plan"
            TestPlanSection {
                x: page.columnX
                width: page.columnWidth
                controller: page.controller
            }
        }
        DelegateChoice {
            roleValue: "progressHead"
            ProgressHeadRow {
                x: page.columnX
                width: page.columnWidth
            }
        }
        DelegateChoice {
            roleValue: "openTest"
            OpenTestRow {
                x: page.columnX
                width: page.columnWidth
                controller: page.controller
            }
        }
        DelegateChoice {
            roleValue: "finish"
            FinishSection {
                x: page.columnX
                width: page.columnWidth
                controller: page.controller
            }
        }
    }

    Connections {
        target: page.list
        function onMovementStarted() {
            page.scrolled = true
        }
    }

    footer: Item {
        width: page.list.width
        height: 72
    }
    // qmllint enable unqualified
}
