#pragma once

#include <QtQml/qqmlregistration.h>

#include "main/screen_controller.h"
#include "screens/home/website.h"

namespace kestrova {

// The About page: where the data lives and the maker's website.
class AboutController : public kestrova::ScreenController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the home screen")
    Q_PROPERTY(QString dataFolder READ dataFolder CONSTANT)
    Q_PROPERTY(kestrova::Website* website READ website CONSTANT)
    // The look chosen: "system", "light", "dark" or "outdoor"; kept across starts.
    Q_PROPERTY(QString appearance READ appearance WRITE setAppearance NOTIFY appearanceChanged)

  public:
    explicit AboutController(AppScope& scope, QObject* parent = nullptr);

    QString page() const override { return QStringLiteral("screens/home/AboutPage.qml"); }
    QString dataFolder() const;
    Website* website() { return &website_; }
    QString appearance() const;
    // Takes a known name at once and keeps it; ignores any other.
    void setAppearance(const QString& name);

  signals:
    void appearanceChanged();

  protected:
    bool concerns(const StateChange&) const override { return false; }

  private:
    Website website_;
};

}  // namespace kestrova
