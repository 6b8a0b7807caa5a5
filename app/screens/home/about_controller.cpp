#include "screens/home/about_controller.h"

#include "main/app_scope.h"

namespace kestrova {

AboutController::AboutController(AppScope& scope, QObject* parent)
    : ScreenController(scope, parent), website_(scope.urls()) {}

QString AboutController::dataFolder() const {
    return scope()->dataFolder();
}

}  // namespace kestrova
