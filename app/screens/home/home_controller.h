#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QVariantList>

namespace kestrova {

// The home screen's frame: which of its three destinations is selected, and whether they are
// offered on a side rail or a bottom bar.
class HomeController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int currentIndex READ currentIndex WRITE setCurrentIndex NOTIFY currentIndexChanged)
    // Maps of label, icon, selectedIcon and selected, in order: Projects, Tests, About.
    Q_PROPERTY(QVariantList destinations READ destinations NOTIFY currentIndexChanged)

  public:
    static constexpr int kDestinations = 3;

    explicit HomeController(QObject* parent = nullptr);

    int currentIndex() const { return currentIndex_; }
    void setCurrentIndex(int index);
    QVariantList destinations() const;

    Q_INVOKABLE bool railShown(qreal windowWidth) const;

  signals:
    void currentIndexChanged();

  private:
    int currentIndex_ = 0;
};

}  // namespace kestrova
