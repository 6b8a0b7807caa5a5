#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QPointer>
#include <QQuickItem>

namespace kestrova {

// What `KeyboardFocus.active` reads on an item: whether it holds the keyboard's focus because
// the keyboard brought it there (Tab, Shift+Tab or a shortcut), as opposed to a click or a
// program's choice. Losing the focus to another window or a popup and getting it back keeps
// what it was.
class KeyboardFocusAttached : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(bool active READ active NOTIFY activeChanged)

  public:
    explicit KeyboardFocusAttached(QQuickItem* item);

    bool active() const { return active_; }

  signals:
    void activeChanged();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void update();

    QPointer<QQuickItem> item_;
    bool fromKeyboard_ = false;
    bool active_ = false;
};

// The attached property `KeyboardFocus`, for the focus ring: Qt's controls know how their
// focus came (`visualFocus`); plain items, which the toggles and chips are, and text fields
// do not.
class KeyboardFocus : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("read as an attached property")
    QML_ATTACHED(kestrova::KeyboardFocusAttached)

  public:
    static KeyboardFocusAttached* qmlAttachedProperties(QObject* object);
};

}  // namespace kestrova
