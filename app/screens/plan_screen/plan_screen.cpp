#include "screens/screens.h"

#include "main/plain_screen.h"

namespace kestrova::screens {

std::unique_ptr<ScreenController> plan(AppScope& scope, Project&) {
    return std::make_unique<PlainScreen>(scope, [] { return QStringLiteral("Test plan"); });
}

}  // namespace kestrova::screens
