#pragma once

#include <QtQml/qqmlregistration.h>
#include <functional>
#include <memory>

#include "main/screen_controller.h"

namespace kestrova {

struct Project;
struct TestTemplate;

// A page with a title and a way back, for a screen that is not built yet. Its title is worked
// out again whenever the state changes.
class PlainScreen : public kestrova::ScreenController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by a controller")
    Q_PROPERTY(QString title READ title NOTIFY titleChanged)

  public:
    PlainScreen(AppScope& scope, std::function<QString()> title, QObject* parent = nullptr);

    // A job's screen, titled as the job is.
    static std::unique_ptr<PlainScreen> forProject(AppScope& scope, const Project& project);
    // The template builder on a template, or on a new one.
    static std::unique_ptr<PlainScreen> forTemplate(AppScope& scope, const TestTemplate* tmpl);

    QString page() const override { return QStringLiteral("main/PlainPage.qml"); }
    QString title() const { return title_; }

  signals:
    void titleChanged();

  protected:
    void refresh() override;

  private:
    std::function<QString()> titleOf_;
    QString title_;
};

}  // namespace kestrova
