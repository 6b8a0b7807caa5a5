#pragma once

#include <QFuture>
#include <QFutureWatcher>
#include <QObject>
#include <QPointer>
#include <QString>
#include <coroutine>
#include <exception>
#include <stdexcept>
#include <type_traits>
#include <utility>

namespace kestrova {

class ScreenController;

// A wait that ended without a result: the work was cancelled. It ends an action quietly.
class ActionCancelled : public std::runtime_error {
  public:
    ActionCancelled() : std::runtime_error("cancelled") {}
};

// One action of a screen, written as a coroutine of its controller: `co_await` a QFuture to
// wait for it without blocking the window. The controller runs it (ScreenController::run):
// the action resumes on the controller's thread after each wait for as long as the controller
// exists, and is dropped with it; an error that escapes it becomes the screen's message.
//
//     Action ProjectScreen::addAreaFlow() {
//         const auto name = co_await dialogs().askText(...);
//         if (!name) co_return;
//         ...
//         co_await state().saveProject(project_);
//     }
class Action {
  public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    template <typename T>
    struct FutureWait;

    struct promise_type {
        // Set by ScreenController::run before the action starts.
        ScreenController* screen = nullptr;
        QString failurePrefix;

        ~promise_type();
        Action get_return_object() { return Action(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_never final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        template <typename T>
        FutureWait<T> await_transform(QFuture<T> future) {
            return FutureWait<T>{std::move(future), screen};
        }
    };

    // Waits for a future: resumes once it has finished, on the screen's thread, and gives its
    // result or raises its error. A cancelled future raises ActionCancelled.
    template <typename T>
    struct FutureWait {
        QFuture<T> future;
        ScreenController* screen;

        bool await_ready() const { return future.isFinished(); }
        void await_suspend(Handle handle);
        T await_resume() {
            if (future.isCanceled() && future.resultCount() == 0) {
                future.waitForFinished();  // raises the future's error, if it holds one
                throw ActionCancelled();
            }
            if constexpr (std::is_void_v<T>)
                future.waitForFinished();
            else
                return future.result();
        }
    };

    Action(Action&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Action& operator=(Action&&) = delete;
    ~Action() {
        if (handle_) handle_.destroy();
    }

    // Hands the coroutine over to whoever runs it.
    Handle release() { return std::exchange(handle_, {}); }

  private:
    explicit Action(Handle handle) : handle_(handle) {}
    Handle handle_;
};

// Resumes the action when the future has finished. The watcher belongs to the screen's
// object tree: when the screen goes first, so does the watcher, and the action is not resumed
// (the screen destroys it).
QObject* actionContext(ScreenController* screen);

template <typename T>
void Action::FutureWait<T>::await_suspend(Handle handle) {
    auto* watcher = new QFutureWatcher<T>(actionContext(screen));
    QObject::connect(watcher, &QFutureWatcherBase::finished, watcher, [watcher, handle] {
        watcher->deleteLater();
        handle.resume();
    });
    watcher->setFuture(future);
}

}  // namespace kestrova
