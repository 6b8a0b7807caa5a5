/*
 * Runs the tests page. It refreshes only on template changes, rebuilding rows from the state's
 * template list. It opens the template builder with an existing template, or with null to build a
 * new one.
 */
#include "screens/home/tests_controller.h"

#include "app_state/app_state.h"
#include "screens/screens.h"

namespace kestrova {

TestsController::TestsController(AppScope& scope, QObject* parent)
    : ScreenController(scope, parent) {}

bool TestsController::concerns(const StateChange& change) const {
    return change.kind == StateChange::Kind::templates;
}

void TestsController::refresh() {
    rows_.show(templateRows(state().templateList()));
}

void TestsController::openTemplate(const QString& templateId) {
    const auto templates = state().templates();
    // An id that names no template opens nothing.
    if (const TestTemplate* tmpl = templates.value(templateId))
        open(screens::templateBuilder(*scope(), tmpl));
}

void TestsController::buildNew() {
    open(screens::templateBuilder(*scope(), nullptr));
}

}  // namespace kestrova
