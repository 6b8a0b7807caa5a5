#include "screens/screens.h"

#include "main/plain_screen.h"
#include "models/project.h"

namespace kestrova::screens {

std::unique_ptr<ScreenController> report(AppScope& scope, Project& project) {
    return std::make_unique<PlainScreen>(
        scope, [&project] { return "Report · version " + QString::number(project.reportVersion); });
}

}  // namespace kestrova::screens
