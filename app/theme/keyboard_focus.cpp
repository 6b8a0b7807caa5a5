/*
 * Tracks, for one QML item, whether its active focus came from the keyboard, as the KeyboardFocus
 * attached property. The attached object filters the item's focus events to record how focus
 * arrived and listens to activeFocusChanged; both paths end in update(), which combines them and
 * emits activeChanged only on a change.
 */
#include "theme/keyboard_focus.h"

#include <QFocusEvent>

namespace kestrova {

namespace {

// A focus that came and went with the window or a popup says nothing of how it first came.
bool tellsTheWay(Qt::FocusReason reason) {
    // For these two reasons fromKeyboard_ is left as it was.
    return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
}

bool byKeyboard(Qt::FocusReason reason) {
    return reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
           reason == Qt::ShortcutFocusReason;
}

}  // namespace

KeyboardFocusAttached::KeyboardFocusAttached(QQuickItem* item) : QObject(item), item_(item) {
    if (!item) return;
    item->installEventFilter(this);
    connect(item, &QQuickItem::activeFocusChanged, this, &KeyboardFocusAttached::update);
}

bool KeyboardFocusAttached::eventFilter(QObject* watched, QEvent* event) {
    if (watched == item_ &&
        (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (tellsTheWay(reason))
            fromKeyboard_ = event->type() == QEvent::FocusIn && byKeyboard(reason);
        update();
    }
    return QObject::eventFilter(watched, event);
}

void KeyboardFocusAttached::update() {
    // item_ is null once the item is gone, which makes the result false.
    const bool active = item_ && item_->hasActiveFocus() && fromKeyboard_;
    if (active == active_) return;
    active_ = active;
    emit activeChanged();
}

KeyboardFocusAttached* KeyboardFocus::qmlAttachedProperties(QObject* object) {
    // A non-item object gives a null item, so the constructor returns early and active stays
    // false.
    return new KeyboardFocusAttached(qobject_cast<QQuickItem*>(object));
}

}  // namespace kestrova
