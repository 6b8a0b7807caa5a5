#pragma once

#include <QtQml/qqmlregistration.h>
#include <QFuture>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>
#include <set>

#include "main/action.h"

namespace kestrova {

class AppScope;
class AppState;
class Dialogs;
class Navigator;
struct StateChange;

// What every screen's controller shares. It is made in C++ with the scope and the screen's
// inputs, and shown by the navigator, which tells it whether it is the screen on top.
//
// Refreshing: a change of the state that concerns the screen (`concerns`) marks it stale; a
// stale screen refreshes once, on the next turn of the event loop, however many changes came
// in that turn. A screen that is not shown only notes the change and refreshes when it shows
// again. The first refresh comes the same way after the controller is made; `flush` does a
// pending refresh at once (the navigator flushes a screen before its page is made).
//
// Actions: `run` starts an action of the screen (a coroutine, see Action) and turns an error
// that escapes it into the screen's message. `idle` is true when no action is under way.
class ScreenController : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(kestrova::AppScope* scope READ scope CONSTANT)
    Q_PROPERTY(bool shown READ shown NOTIFY shownChanged)
    Q_PROPERTY(bool idle READ idle NOTIFY idleChanged)

  public:
    explicit ScreenController(AppScope& scope, QObject* parent = nullptr);
    ~ScreenController() override;

    AppScope* scope() const { return &scope_; }
    AppState& state() const;
    Dialogs& dialogs() const;
    Navigator& navigator() const;

    // The page of the program's QML module that shows this screen, such as
    // "screens/home/HomeScreen.qml"; it declares `required property <Controller> controller`.
    virtual QString page() const = 0;

    bool shown() const { return shown_; }
    void setShown(bool shown);
    bool idle() const { return running_.empty(); }

    // Refreshes now when a refresh is pending.
    void flush();
    // How many times the screen has refreshed.
    int refreshCount() const { return refreshCount_; }

    // Asked before the back action leaves the screen: true lets it go. A screen with unsaved
    // work asks the user here.
    virtual QFuture<bool> canLeave();
    // The back action (the app bar's back button): leaves the screen when it may be left.
    Q_INVOKABLE void back();

    // Starts an action. An error that escapes it is shown as the screen's message: the prefix
    // followed by the error's text.
    void run(Action action, const QString& failurePrefix = {});

    // Kept by an action for as long as the screen is busy with it: `end` is called once the
    // action ends, however it ends (done, failed or stopped), and not when the screen goes
    // while the action still waits.
    class Busy {
      public:
        Busy(ScreenController& screen, std::function<void()> end)
            : screen_(screen), end_(std::move(end)) {}
        ~Busy() {
            if (!screen_.destroying_) end_();
        }
        Busy(const Busy&) = delete;
        Busy& operator=(const Busy&) = delete;

      private:
        ScreenController& screen_;
        std::function<void()> end_;
    };
    // The short message at the bottom of the window.
    void showMessage(const QString& text);

  signals:
    void shownChanged();
    void idleChanged();

  protected:
    // Whether a change of the state concerns this screen. Every change, unless a screen says
    // otherwise.
    virtual bool concerns(const StateChange& change) const;
    // Rebuilds what the screen shows from the state.
    virtual void refresh() {}
    // Marks the screen stale, as a change that concerns it does.
    void markStale();

    // Shows another screen on top of this one, when this one is shown; the future gives the
    // screen's result when it closes, or null (no result, or not opened).
    QFuture<QVariant> open(std::unique_ptr<ScreenController> screen);
    // The same, for a screen that closes with a value of type Result: the value, or none.
    template <typename Result>
    QFuture<std::optional<Result>> openFor(std::unique_ptr<ScreenController> screen) {
        return open(std::move(screen)).then([](const QVariant& result) -> std::optional<Result> {
            if (!result.isValid() || !result.canConvert<Result>()) return std::nullopt;
            return result.value<Result>();
        });
    }
    // Closes this screen, handing the result to its opener.
    void close(const QVariant& result = {});

  private:
    friend struct Action::promise_type;
    void finished(Action::Handle handle);
    void failed(const QString& prefix, const QString& error);

    AppScope& scope_;
    bool shown_ = false;
    bool stale_ = false;
    bool queued_ = false;
    bool destroying_ = false;
    int refreshCount_ = 0;
    std::set<void*> running_;
};

}  // namespace kestrova
