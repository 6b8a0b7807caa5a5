/*
 * Keeps which home destination is selected and shows only that destination's page controller. The
 * shown flags are worked out again when the selection changes and when the home screen itself is
 * shown or hidden, so hiding home hides all three pages.
 */
#include "screens/home/home_controller.h"

#include <QVariantMap>

#include "screens/home/home_layout.h"
#include "screens/screens.h"

namespace kestrova {

HomeController::HomeController(AppScope& scope, QObject* parent)
    : ScreenController(scope, parent), projects_(scope), tests_(scope), about_(scope) {
    connect(this, &ScreenController::shownChanged, this, &HomeController::showPage);
}

void HomeController::setCurrentIndex(int index) {
    // An unchanged or out-of-range index is dropped, so no signal fires and the pages stay as they
    // are.
    if (index == currentIndex_ || index < 0 || index >= kDestinations) return;
    currentIndex_ = index;
    emit currentIndexChanged();
    showPage();
}

void HomeController::showPage() {
    // Each page is shown only while home is shown and its own index is selected.
    projects_.setShown(shown() && currentIndex_ == 0);
    tests_.setShown(shown() && currentIndex_ == 1);
    about_.setShown(shown() && currentIndex_ == 2);
}

QVariantList HomeController::destinations() const {
    const auto entry = [this](int index, const char* label, const char* icon) {
        // The unselected icon is the base name with "_outline" added, so "home" gives
        // "home_outline"; the selected one is the plain name.
        return QVariantMap{{"label", label},
                           {"icon", QString(icon) + "_outline"},
                           {"selectedIcon", QString(icon)},
                           {"selected", index == currentIndex_}};
    };
    return {entry(0, "Projects", "home"), entry(1, "Tests", "flask"), entry(2, "About", "info")};
}

bool HomeController::railShown(qreal windowWidth) const {
    return homeLayout::railShown(windowWidth);
}

std::unique_ptr<ScreenController> screens::home(AppScope& scope) {
    return std::make_unique<HomeController>(scope);
}

}  // namespace kestrova
