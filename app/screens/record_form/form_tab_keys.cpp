/*
 * Routes Tab and Shift+Tab to the scope item's QML function `tab(bool)` by filtering key presses
 * on the window that holds the scope. setScope follows the scope's windowChanged signal through
 * watch, which keeps the filter on one window at a time.
 */
#include "screens/record_form/form_tab_keys.h"

#include <QKeyEvent>

namespace kestrova {

FormTabKeys::FormTabKeys(QObject* parent) : QObject(parent) {}

void FormTabKeys::setScope(QQuickItem* scope) {
    if (scope == scope_) return;
    if (scope_) disconnect(scope_, nullptr, this, nullptr);
    scope_ = scope;
    if (scope_) {
        connect(scope_, &QQuickItem::windowChanged, this, &FormTabKeys::watch);
        watch(scope_->window());
    } else {
        watch(nullptr);
    }
    emit scopeChanged();
}

void FormTabKeys::watch(QQuickWindow* window) {
    if (window == window_) return;
    if (window_) window_->removeEventFilter(this);
    window_ = window;
    if (window_) window_->installEventFilter(this);
}

bool FormTabKeys::eventFilter(QObject* watched, QEvent* event) {
    // Only key presses on the watched window count, and only while a scope is set; false lets Qt
    // deliver the event as usual.
    if (event->type() != QEvent::KeyPress || watched != window_ || !scope_) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_Tab && key->key() != Qt::Key_Backtab) return false;
    // Shift only picks the direction; keys with Ctrl, Alt or Meta go on untouched.
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
    QQuickItem* focused = window_->activeFocusItem();
    if (!focused || !scope_->isAncestorOf(focused)) return false;
    const bool forward = key->key() == Qt::Key_Tab && !(key->modifiers() & Qt::ShiftModifier);
    // The form's `tab` is a typed function: it takes and gives a bool.
    bool handled = false;
    // When the scope has no such invokable `tab`, the call fails and the key passes on.
    if (!QMetaObject::invokeMethod(scope_, "tab", Q_RETURN_ARG(bool, handled),
                                   Q_ARG(bool, forward)))
        return false;
    return handled;
}

}  // namespace kestrova
