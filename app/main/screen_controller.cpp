#include "main/screen_controller.h"

#include "app_state/app_state.h"

namespace kestrova {

void ScreenController::setScope(AppScope* scope) {
    if (scope == scope_) return;
    if (scope_) disconnect(&scope_->state(), nullptr, this, nullptr);
    scope_ = scope;
    if (scope_)
        connect(&scope_->state(), &AppState::changed, this, &ScreenController::stateChanged);
    emit scopeChanged();
    if (scope_) refresh();
}

void ScreenController::setShown(bool shown) {
    if (shown == shown_) return;
    shown_ = shown;
    emit shownChanged();
    if (shown_ && stale_ && scope_) {
        stale_ = false;
        refresh();
    }
}

void ScreenController::stateChanged() {
    if (shown_)
        refresh();
    else
        stale_ = true;
}

}  // namespace kestrova
