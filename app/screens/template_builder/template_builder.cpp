#include "screens/screens.h"

#include "main/plain_screen.h"
#include "models/test_template.h"

namespace kestrova::screens {

std::unique_ptr<ScreenController> templateBuilder(AppScope& scope, const TestTemplate* tmpl) {
    return PlainScreen::forTemplate(scope, tmpl);
}

std::unique_ptr<ScreenController> blockEditor(AppScope& scope, const Block&) {
    return std::make_unique<PlainScreen>(scope, [] { return QStringLiteral("Block"); });
}

}  // namespace kestrova::screens
