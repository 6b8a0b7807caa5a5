#pragma once

#include <QString>
#include <QVariantMap>

#include "main/app_scope.h"

class QQmlEngine;
class QQuickItem;

namespace kestrova {

struct PlatformServices;

// The start-up of the program on the engine's QML engine, which must run under a
// QGuiApplication: take the data folder's writer lock, open the store, load the state, then
// make the root QuorvelApp over the screen `makeRoot` makes. When another process holds the
// lock the root is a plain page that says so, and nothing is written. Errors of opening and
// loading are not caught here.
QQuickItem* startApplication(QQmlEngine& engine, const AppScope::RootScreen& makeRoot);

// Makes a QML engine ready for the program's module: the import path, the image provider
// and the program's font and locale.
void prepareEngine(QQmlEngine& engine);
// A component of the module made into an item: `file` as in "main/QuorvelApp.qml".
// Raises std::runtime_error with QML's errors when it cannot be made.
QQuickItem* createItem(QQmlEngine& engine, const QString& file, const QVariantMap& properties);
// The root of the screens, QuorvelApp, on a scope.
QQuickItem* createRoot(QQmlEngine& engine, AppScope& scope);

// The platform services of the program's window, with the importer of exported zips.
PlatformServices windowServices();

}  // namespace kestrova
