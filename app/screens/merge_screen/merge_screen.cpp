#include "screens/merge_screen/merge_screen.h"

#include "models/project.h"
#include "screens/screens.h"

namespace kestrova {

namespace screens {

std::unique_ptr<ScreenController> mergeCopy(AppScope& scope, Project& copy) {
    return std::make_unique<MergeScreen>(scope, copy);
}

}  // namespace screens

MergeScreen::MergeScreen(AppScope& scope, Project& copy, QObject* parent)
    : ScreenController(scope, parent),
      copyId_(copy.id),
      title_(QStringLiteral("Compare and merge")) {}

}  // namespace kestrova
