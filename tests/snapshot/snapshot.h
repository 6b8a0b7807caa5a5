#pragma once

#include <QQmlEngine>
#include <QQuickItem>
#include <QSize>
#include <QString>
#include <functional>

#include "main/app_scope.h"

namespace kestrova::snapshot {

// What a set of pictures is drawn with: the program's QML engine and a scope over the data
// folder, whose dialogs are the window's own. Each picture is a fresh window with the root of
// the screens in it; `arrange` gets that root once it is shown (push a screen, open a dialog,
// scroll), and the picture is taken when everything has settled.
class Snapshots {
  public:
    Snapshots(QQmlEngine& engine, AppScope& scope, QString out);

    QQmlEngine& engine;
    AppScope& scope;

    // Writes OUT/<name>-<width>x<height>.png; false when it could not.
    bool shoot(const QString& name, QSize size, const std::function<void(QQuickItem&)>& arrange);
    // The same at 1280x720 and at 420x860.
    bool shootBoth(const QString& name, const std::function<void(QQuickItem&)>& arrange);
    // Writes an image drawn without a window.
    bool save(const QString& name, const QImage& image);
    const QString& out() const { return out_; }

  private:
    QString out_;
};

// Scrolls the first scrolling view found under the item by `dy`.
void scrollBy(QQuickItem& item, qreal dy);
// Scrolls the page holding the visible text `heading` until it is near the top, below the bar.
void scrollTo(QQuickItem& root, const char* heading);
// Runs events for a while.
void settle(int ms);

// A set of pictures, registered by a file of its own with a static RegisterShots:
//   static RegisterShots home("home", [](Snapshots& s) { ... return ok; });
using ShotSet = std::function<bool(Snapshots&)>;
struct RegisterShots {
    RegisterShots(const char* name, ShotSet shots);
};

}  // namespace kestrova::snapshot
