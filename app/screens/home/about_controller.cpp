/*
 * Backs the About page. It reads the data folder from the app scope and the chosen look from the
 * app-wide AppearanceSetting, and passes that setting's chosenChanged on as appearanceChanged, so
 * the page follows a change made anywhere.
 */
#include "screens/home/about_controller.h"

#include "main/app_scope.h"
#include "theme/appearance.h"

namespace kestrova {

AboutController::AboutController(AppScope& scope, QObject* parent)
    : ScreenController(scope, parent), website_(scope.urls()) {
    connect(&AppearanceSetting::instance(), &AppearanceSetting::chosenChanged, this,
            &AboutController::appearanceChanged);
}

QString AboutController::dataFolder() const {
    return scope()->dataFolder();
}

QString AboutController::appearance() const {
    return appearanceName(AppearanceSetting::instance().chosen());
}

void AboutController::setAppearance(const QString& name) {
    // An unknown name leaves the setting as it was and emits nothing.
    if (const auto appearance = appearanceNamed(name))
        AppearanceSetting::instance().choose(*appearance);
}

}  // namespace kestrova
