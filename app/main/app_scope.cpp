/*
 * Owns the platform services, the navigator and the message line, and refers to the application
 * state without owning it. The root screen is made in the constructor body, after every member
 * exists, so makeRoot can use the whole scope.
 */
#include "main/app_scope.h"

#include "app_state/app_state.h"
#include "main/screen_controller.h"
#include "platform/window_dialogs.h"
#include "platform/window_file_dialogs.h"

namespace kestrova {

AppScope::AppScope(AppState& state, PlatformServices services, const RootScreen& makeRoot,
                   QObject* parent)
    : QObject(parent), state_(state), services_(std::move(services)) {
    navigator_.setRoot(makeRoot(*this));
}

AppScope::~AppScope() = default;

QObject* AppScope::stateObject() const {
    return &state_;
}

QString AppScope::dataFolder() const {
    return state_.store().location();
}

WindowDialogs* AppScope::windowDialogs() const {
    // Null when the dialogs service is not the window kind, as with fakes.
    return dynamic_cast<WindowDialogs*>(services_.dialogs.get());
}

WindowFileDialogs* AppScope::windowFileDialogs() const {
    return dynamic_cast<WindowFileDialogs*>(services_.files.get());
}

}  // namespace kestrova
