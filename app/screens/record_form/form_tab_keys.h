#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>

namespace kestrova {

// Gives Tab and Shift+Tab, while the keyboard is in an item under `scope`, to the scope's
// function `tab(forward)` before any control sees them, so that a form whose rows are made
// only while in view can move through all of them (and a notes field passes Tab on rather
// than typing it). When `tab` returns false the key goes on as usual.
class FormTabKeys : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem* scope READ scope WRITE setScope NOTIFY scopeChanged)

  public:
    explicit FormTabKeys(QObject* parent = nullptr);

    QQuickItem* scope() const { return scope_; }
    void setScope(QQuickItem* scope);

  signals:
    void scopeChanged();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void watch(QQuickWindow* window);

    QPointer<QQuickItem> scope_;
    QPointer<QQuickWindow> window_;
};

}  // namespace kestrova
