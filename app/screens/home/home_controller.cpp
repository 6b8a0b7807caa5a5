#include "screens/home/home_controller.h"

#include <QVariantMap>

#include "screens/home/home_layout.h"

namespace kestrova {

HomeController::HomeController(QObject* parent) : QObject(parent) {}

void HomeController::setCurrentIndex(int index) {
    if (index == currentIndex_ || index < 0 || index >= destinations().size()) return;
    currentIndex_ = index;
    emit currentIndexChanged();
}

QVariantList HomeController::destinations() const {
    const auto entry = [](const char* label, const char* icon) {
        return QVariantMap{{"label", label},
                           {"icon", QString(icon) + "_outline"},
                           {"selectedIcon", QString(icon)}};
    };
    return {entry("Projects", "home"), entry("Tests", "flask"), entry("About", "info")};
}

bool HomeController::railShown(qreal windowWidth) const {
    return homeLayout::railShown(windowWidth);
}

}  // namespace kestrova
