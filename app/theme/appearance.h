#pragma once

#include <QObject>
#include <QString>
#include <optional>

#include "theme/theme.h"

namespace kestrova {

// What the user chose for the program's look on the About page: follow the desktop, or one of
// the looks whatever the desktop is.
enum class Appearance { system, light, dark, outdoor };

QString appearanceName(Appearance appearance);
std::optional<Appearance> appearanceNamed(const QString& name);

// The look the desktop asks for. Qt 6.4 reports no colour scheme of its own, so this reads the
// lightness of the application palette's window colour, which the platform theme sets from the
// desktop's light or dark setting: dark below the middle, light otherwise.
Scheme desktopScheme();

// The one choice of look of the running program, kept in the user's settings across starts.
// Every theme and every painter follows `scheme`, which changes at once when the choice does,
// and, while the choice is `system`, when the desktop switches between light and dark.
class AppearanceSetting : public QObject {
    Q_OBJECT

  public:
    // The program's one setting, read from the settings file when first asked for.
    static AppearanceSetting& instance();

    Appearance chosen() const { return chosen_; }
    Scheme scheme() const { return scheme_; }
    // Takes the choice and keeps it in the settings file.
    void choose(Appearance appearance);
    // Takes the choice for this run only (the snapshot tool's pictures).
    void use(Appearance appearance);

    // The settings file: "Kestrova/settings.ini" in the user's configuration folder.
    static QString settingsFile();

  signals:
    void chosenChanged();
    void schemeChanged();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    AppearanceSetting();
    void follow();

    Appearance chosen_ = Appearance::system;
    Scheme scheme_ = Scheme::light;
};

}  // namespace kestrova
