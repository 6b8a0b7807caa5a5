#pragma once

#include <QtQml/qqmlregistration.h>
#include <QVariantList>

#include "main/screen_controller.h"
#include "screens/home/about_controller.h"
#include "screens/home/projects_controller.h"
#include "screens/home/tests_controller.h"

namespace kestrova {

// The home screen: which of its three destinations is selected, and whether they are offered
// on a side rail or a bottom bar. Each destination's page has its own controller, shown while
// the home screen is shown and its destination selected.
class HomeController : public kestrova::ScreenController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made at start-up")
    Q_PROPERTY(int currentIndex READ currentIndex WRITE setCurrentIndex NOTIFY currentIndexChanged)
    // Maps of label, icon, selectedIcon and selected, in order: Projects, Tests, About.
    Q_PROPERTY(QVariantList destinations READ destinations NOTIFY currentIndexChanged)
    Q_PROPERTY(kestrova::ProjectsController* projects READ projects CONSTANT)
    Q_PROPERTY(kestrova::TestsController* tests READ tests CONSTANT)
    Q_PROPERTY(kestrova::AboutController* about READ about CONSTANT)

  public:
    static constexpr int kDestinations = 3;

    explicit HomeController(AppScope& scope, QObject* parent = nullptr);

    QString page() const override { return QStringLiteral("screens/home/HomeScreen.qml"); }

    int currentIndex() const { return currentIndex_; }
    void setCurrentIndex(int index);
    QVariantList destinations() const;

    ProjectsController* projects() { return &projects_; }
    TestsController* tests() { return &tests_; }
    AboutController* about() { return &about_; }

    Q_INVOKABLE bool railShown(qreal windowWidth) const;

  signals:
    void currentIndexChanged();

  protected:
    bool concerns(const StateChange&) const override { return false; }

  private:
    void showPage();

    int currentIndex_ = 0;
    ProjectsController projects_;
    TestsController tests_;
    AboutController about_;
};

}  // namespace kestrova
