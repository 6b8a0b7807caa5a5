#include "screens/home/tests_controller.h"

#include "app_state/app_state.h"

namespace kestrova {

TestsController::TestsController(QObject* parent) : ScreenController(parent) {}

TestsController::TestsController(AppScope* scope, QObject* parent) : ScreenController(parent) {
    setScope(scope);
}

void TestsController::refresh() {
    rows_.show(scope()->state().templateList());
}

void TestsController::openTemplate(const QString& templateId) {
    if (!scope()) return;
    const auto templates = scope()->state().templates();
    if (const TestTemplate* tmpl = templates.value(templateId))
        scope()->navigator()->openTemplateBuilder(tmpl);
}

void TestsController::buildNew() {
    if (scope()) scope()->navigator()->openTemplateBuilder(nullptr);
}

}  // namespace kestrova
