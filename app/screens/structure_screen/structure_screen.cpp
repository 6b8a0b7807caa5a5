#include "screens/screens.h"

#include "main/plain_screen.h"
#include "models/project.h"

namespace kestrova::screens {

std::unique_ptr<ScreenController> structure(AppScope& scope, Project&, Structure& structure) {
    return std::make_unique<PlainScreen>(
        scope, [&structure] { return structure.name.isEmpty() ? structure.type : structure.name; });
}

}  // namespace kestrova::screens
