#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QPointer>

#include "main/app_scope.h"

namespace kestrova {

// What every screen's controller shares: it is given the scope when it is made, knows whether
// its screen is shown, and rebuilds what the screen shows when the state changes. While the
// screen is hidden under another it only notes the change and rebuilds on its return.
class ScreenController : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(kestrova::AppScope* scope READ scope WRITE setScope NOTIFY scopeChanged REQUIRED)
    Q_PROPERTY(bool shown READ shown WRITE setShown NOTIFY shownChanged)

  public:
    explicit ScreenController(QObject* parent = nullptr) : QObject(parent) {}

    AppScope* scope() const { return scope_; }
    void setScope(AppScope* scope);
    // Whether the screen is the one on top; true until the screen says otherwise. Work that
    // waited for something checks it before it navigates.
    bool shown() const { return shown_; }
    void setShown(bool shown);

  signals:
    void scopeChanged();
    void shownChanged();

  protected:
    // Rebuilds what the screen shows from the state.
    virtual void refresh() {}

  private:
    void stateChanged();

    QPointer<AppScope> scope_;
    bool shown_ = true;
    bool stale_ = false;
};

}  // namespace kestrova
