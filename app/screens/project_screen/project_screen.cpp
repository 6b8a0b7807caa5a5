#include "screens/screens.h"

#include "main/plain_screen.h"
#include "models/project.h"

namespace kestrova::screens {

std::unique_ptr<ScreenController> project(AppScope& scope, Project& project) {
    return PlainScreen::forProject(scope, project);
}

}  // namespace kestrova::screens
