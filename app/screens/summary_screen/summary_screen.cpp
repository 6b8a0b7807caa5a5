#include "screens/screens.h"

#include "main/plain_screen.h"

namespace kestrova::screens {

std::unique_ptr<ScreenController> summary(AppScope& scope, Project&) {
    return std::make_unique<PlainScreen>(scope,
                                         [] { return QStringLiteral("Summary and export"); });
}

}  // namespace kestrova::screens
