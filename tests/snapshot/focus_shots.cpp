// The keyboard's place, as Tab leaves it: the focus ring on a project card, a page tab, a
// button, the record form's chips, Y / N / N/A picker and fields (the last one near the bottom
// bar), and the approval dialog's box.
#include <QAccessible>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QQuickItem>
#include <QQuickWindow>
#include <functional>

#include "app_state/app_state.h"
#include "screens/report_screen/approval_dialog_model.h"
#include "screens/report_screen/report_screen.h"
#include "screens/screens.h"
#include "snapshot.h"

namespace kestrova::snapshot {
namespace {

// The name screen readers read for the item with the focus, or for the control it is in.
QString focusedName(QQuickWindow& window) {
    for (QObject* item = window.activeFocusItem(); item; item = item->parent())
        if (QAccessibleInterface* node = QAccessible::queryAccessibleInterface(item)) {
            const QString name = node->text(QAccessible::Name);
            if (!name.isEmpty()) return name;
        }
    return {};
}

// Presses Tab until the focus is on a control whose name starts so (at most 80 times).
void tabTo(QQuickItem& root, const QString& name) {
    QQuickWindow& window = *root.window();
    QAccessible::setActive(true);
    // The keyboard goes to the active window only.
    window.requestActivate();
    settle(200);
    for (int i = 0; i < 80 && !focusedName(window).startsWith(name); ++i) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        QCoreApplication::sendEvent(&window, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Tab, Qt::NoModifier);
        QCoreApplication::sendEvent(&window, &release);
        settle(30);
    }
}

Structure* structureNamed(Project& project, const QString& name) {
    for (Structure* s : project.structures())
        if (s->name == name) return s;
    return nullptr;
}

bool focusShots(Snapshots& s) {
    AppState& state = s.scope.state();
    if (state.projects().empty()) return false;
    Project& project = state.projects()[0];
    Structure* p2 = structureNamed(project, "P2");
    if (!p2 || p2->recordsFor("geometry").empty()) return false;
    TestRecord& geometry = *p2->recordsFor("geometry")[0];
    const auto record = [&] {
        s.scope.navigator()->push(screens::record(s.scope, project, *p2, geometry));
        settle(700);
    };

    bool ok = true;
    const std::pair<const char*, std::function<void(QQuickItem&)>> shots[] = {
        {"focus-card", [&](QQuickItem& root) { tabTo(root, project.jobNumber + " · "); }},
        {"focus-tab", [&](QQuickItem& root) { tabTo(root, "Tests"); }},
        {"focus-button", [&](QQuickItem& root) { tabTo(root, "Start a new project"); }},
        {"focus-chip",
         [&](QQuickItem& root) {
             record();
             tabTo(root, "Level");
         }},
        {"focus-answer",
         [&](QQuickItem& root) {
             record();
             tabTo(root, "Settlement observed");
         }},
        {"focus-field-above-bar",
         [&](QQuickItem& root) {
             record();
             tabTo(root, "Notes");
         }},
        {"focus-tick",
         [&](QQuickItem& root) {
             QVariantMap title{{"title", "Approve report version 1"}};
             s.scope.dialogs().request({ReportScreen::kApprovalDialog, title,
                                        std::make_unique<ApprovalDialogModel>("Your name")});
             settle(400);
             tabTo(root, "I have reviewed every finding, photo and reading in this report.");
         }},
    };
    for (const auto& [name, arrange] : shots) ok = s.shootBoth(name, arrange) && ok;
    return ok;
}

RegisterShots focus("focus", focusShots);

}  // namespace
}  // namespace kestrova::snapshot
