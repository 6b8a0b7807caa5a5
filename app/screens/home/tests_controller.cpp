#include "screens/home/tests_controller.h"

#include "app_state/app_state.h"
#include "main/plain_screen.h"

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
    if (const TestTemplate* tmpl = templates.value(templateId))
        open(PlainScreen::forTemplate(*scope(), tmpl));
}

void TestsController::buildNew() {
    open(PlainScreen::forTemplate(*scope(), nullptr));
}

}  // namespace kestrova
