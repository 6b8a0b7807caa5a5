/*
 * Runs a screen's coroutine actions and keeps the screen refreshed from the application state.
 * Each Action's promise records its screen, which tracks running frames in running_ and reports
 * idle changes; a frame's end or failure calls back into the screen. State changes mark the screen
 * stale and a queued flush refreshes it only while shown.
 */
#include "main/screen_controller.h"

#include <vector>

#include "app_state/app_state.h"
#include "main/app_scope.h"
#include "models/futures.h"

namespace kestrova {

QObject* actionContext(ScreenController* screen) {
    return screen;
}

// Runs when the coroutine frame ends or is destroyed, removing it from the screen's running
// actions.
Action::promise_type::~promise_type() {
    if (screen) screen->finished(Handle::from_promise(*this));
}

// The exception is rethrown to find its type: a cancellation ends quietly, anything else is shown
// as a message after the prefix.
void Action::promise_type::unhandled_exception() {
    if (!screen) return;
    try {
        throw;
    } catch (const ActionCancelled&) {
    } catch (const std::exception& error) {
        screen->failed(failurePrefix, QString::fromUtf8(error.what()));
    } catch (...) {
        screen->failed(failurePrefix, QStringLiteral("unknown error"));
    }
}

ScreenController::ScreenController(AppScope& scope, QObject* parent)
    : QObject(parent), scope_(scope) {
    connect(&scope_.state(), &AppState::changed, this, [this](const StateChange& change) {
        if (concerns(change)) markStale();
    });
    // Starting stale makes the first showing refresh.
    stale_ = true;
}

ScreenController::~ScreenController() {
    // Actions still waiting end with the screen.
    destroying_ = true;
    const std::set<void*> waiting = std::move(running_);
    for (void* address : waiting) Action::Handle::from_address(address).destroy();
}

AppState& ScreenController::state() const {
    return scope_.state();
}

Dialogs& ScreenController::dialogs() const {
    return scope_.dialogs();
}

Navigator& ScreenController::navigator() const {
    return *scope_.navigator();
}

void ScreenController::setShown(bool shown) {
    if (shown == shown_) return;
    shown_ = shown;
    emit shownChanged();
    if (shown_) flush();
}

bool ScreenController::concerns(const StateChange&) const {
    return true;
}

// Many changes before the event loop runs give one queued flush; a hidden screen only stays stale
// until setShown(true) flushes it.
void ScreenController::markStale() {
    stale_ = true;
    if (!shown_ || queued_) return;
    queued_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            queued_ = false;
            if (shown_) flush();
        },
        Qt::QueuedConnection);
}

void ScreenController::flush() {
    if (!stale_) return;
    stale_ = false;
    ++refreshCount_;
    refresh();
}

QFuture<bool> ScreenController::canLeave() {
    return readyFuture(true);
}

void ScreenController::back() {
    navigator().back(this);
}

// A hidden screen opens nothing and gets an empty result.
QFuture<QVariant> ScreenController::open(std::unique_ptr<ScreenController> screen) {
    if (!shown_) return readyFuture(QVariant());
    return navigator().push(std::move(screen));
}

void ScreenController::close(const QVariant& result) {
    navigator().close(this, result);
}

void ScreenController::showMessage(const QString& text) {
    scope_.messages()->show(text);
}

void ScreenController::run(Action action, const QString& failurePrefix) {
    const Action::Handle handle = action.release();
    if (!handle) return;
    // The screen and prefix are set before the first resume, so a failure in the action's first
    // step is reported too.
    handle.promise().screen = this;
    handle.promise().failurePrefix = failurePrefix;
    const bool wasIdle = idle();
    running_.insert(handle.address());
    if (wasIdle) emit idleChanged();
    handle.resume();
}

void ScreenController::finished(Action::Handle handle) {
    if (destroying_) return;
    if (running_.erase(handle.address()) && idle()) emit idleChanged();
}

void ScreenController::failed(const QString& prefix, const QString& error) {
    showMessage(prefix + error);
}

}  // namespace kestrova
