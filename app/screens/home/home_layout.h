#pragma once

#include <QtGlobal>

#include "theme/theme.h"

namespace kestrova::homeLayout {

// The side rail from 840 logical pixels of window width, the bottom bar below.
constexpr bool railShown(qreal windowWidth) {
    return windowWidth >= breakpoints::rail;
}
// The hero panel's smaller type and padding below 600 of window width.
constexpr bool compactHero(qreal windowWidth) {
    return windowWidth < breakpoints::compactHero;
}
// The two big actions side by side when more than 560 is available to them, else stacked.
constexpr bool actionsSideBySide(qreal availableWidth) {
    return availableWidth > breakpoints::actionsSideBySide;
}

}  // namespace kestrova::homeLayout
