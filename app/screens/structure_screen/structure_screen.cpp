#include "screens/screens.h"

#include "main/plain_screen.h"
#include "models/project.h"
#include "screens/record_screen/structure_label.h"

namespace kestrova::screens {

std::unique_ptr<ScreenController> structure(AppScope& scope, Project&, Structure& structure) {
    return std::make_unique<PlainScreen>(
        scope, [&structure] { return structureLabel(structure); });
}

}  // namespace kestrova::screens
