/*
 * Maps the Appearance enum to and from the names kept in the settings file, reads whether the
 * desktop looks light or dark, and keeps the single AppearanceSetting that turns the user's choice
 * into the scheme every theme follows. The setting reads the stored choice when built, watches the
 * application for palette changes, and recomputes its scheme through follow(), which emits
 * schemeChanged only when the scheme really differs. choose() writes the file and then hands over
 * to use(), which changes only the running choice.
 */
#include "theme/appearance.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QPalette>
#include <QPointer>
#include <QSettings>
#include <QStandardPaths>

namespace kestrova {
namespace {

// The key the choice's name is stored under in the settings file.
constexpr const char* kKey = "appearance";

}  // namespace

// The system case breaks out to the common return, so every path returns a name.
QString appearanceName(Appearance appearance) {
    switch (appearance) {
        case Appearance::light:
            return QStringLiteral("light");
        case Appearance::dark:
            return QStringLiteral("dark");
        case Appearance::outdoor:
            return QStringLiteral("outdoor");
        case Appearance::system:
            break;
    }
    return QStringLiteral("system");
}

// Tries each value's name in turn with an exact match, so "Dark" or an empty string gives nullopt.
std::optional<Appearance> appearanceNamed(const QString& name) {
    for (Appearance a :
         {Appearance::system, Appearance::light, Appearance::dark, Appearance::outdoor})
        if (appearanceName(a) == name) return a;
    return std::nullopt;
}

Scheme desktopScheme() {
    // Without a GUI application there is no palette to read, so light is assumed.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return Scheme::light;
    // QColor lightness runs 0 to 255: a window colour of lightness 40 gives dark, 200 gives light,
    // and exactly 128 gives light.
    return QGuiApplication::palette().color(QPalette::Window).lightness() < 128 ? Scheme::dark
                                                                                : Scheme::light;
}

QString AppearanceSetting::settingsFile() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/Kestrova/settings.ini");
}

AppearanceSetting& AppearanceSetting::instance() {
    // Made with the application as its parent, so that it goes before it; a later call (the
    // next test's application) makes another.
    static QPointer<AppearanceSetting> setting;
    // QPointer turns null when the application deletes its child, so this check makes a new
    // setting for a new application.
    if (!setting) setting = new AppearanceSetting();
    return *setting;
}

AppearanceSetting::AppearanceSetting() : QObject(QCoreApplication::instance()) {
    const QSettings settings(settingsFile(), QSettings::IniFormat);
    // A missing key reads as an empty string, which names no appearance, so the choice falls back
    // to system.
    chosen_ = appearanceNamed(settings.value(kKey).toString()).value_or(Appearance::system);
    // Palette changes are sent to the application object, so watching it is what lets follow() run
    // when the desktop switches.
    if (QCoreApplication* app = QCoreApplication::instance()) app->installEventFilter(this);
    follow();
}

void AppearanceSetting::choose(Appearance appearance) {
    QSettings settings(settingsFile(), QSettings::IniFormat);
    settings.setValue(kKey, appearanceName(appearance));
    // Writes at once rather than whenever QSettings would, so the choice is on disk before use()
    // runs.
    settings.sync();
    use(appearance);
}

void AppearanceSetting::use(Appearance appearance) {
    // Choosing the current value again emits nothing, though choose() has still written it.
    if (appearance == chosen_) return;
    chosen_ = appearance;
    emit chosenChanged();
    follow();
}

void AppearanceSetting::follow() {
    Scheme scheme = desktopScheme();
    // Any choice but system overrides the desktop's scheme; system keeps it.
    if (chosen_ == Appearance::light) scheme = Scheme::light;
    if (chosen_ == Appearance::dark) scheme = Scheme::dark;
    if (chosen_ == Appearance::outdoor) scheme = Scheme::outdoor;
    // Going from system on a light desktop to light emits chosenChanged but not schemeChanged.
    if (scheme == scheme_) return;
    scheme_ = scheme;
    emit schemeChanged();
}

bool AppearanceSetting::eventFilter(QObject* watched, QEvent* event) {
    if (watched == QCoreApplication::instance() &&
        event->type() == QEvent::ApplicationPaletteChange)
        follow();
    // Defers to the base class, so the palette event still reaches the application.
    return QObject::eventFilter(watched, event);
}

}  // namespace kestrova
