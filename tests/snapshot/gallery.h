#pragma once

#include <QString>

class QQmlEngine;

namespace kestrova {

class AppScope;

// The controls gallery: every shared input in its states, page by page as it scrolls, and the
// shared dialogs (ask text, confirm, sheet, date picker), at 1280x720 and 420x860, as PNG
// files in `out`. False when an image could not be made or written.
bool shootGallery(QQmlEngine& engine, AppScope& scope, const QString& out);

}  // namespace kestrova
