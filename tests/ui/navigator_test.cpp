// The foundation of every screen: the navigator's stack (leaving a screen only when it may be
// left, a page that goes, a question that is never answered) and the actions a controller
// runs (an error becomes the screen's message, a cancel ends quietly, a screen that goes
// takes its waiting actions with it).
#include <gtest/gtest.h>

#include <QPointer>
#include <QPromise>
#include <QSignalSpy>
#include <QTest>
#include <memory>
#include <optional>

#include "fakes.h"
#include "main/action.h"
#include "main/messages.h"
#include "main/navigator.h"
#include "main/screen_controller.h"
#include "models/futures.h"
#include "store/store_io.h"

namespace kestrova {
namespace {

using testing::Harness;

// Runs the events posted so far, and those they post at once.
void runPostedEvents() {
    bool reached = false;
    QObject marker;
    QMetaObject::invokeMethod(
        &marker, [&] { reached = true; }, Qt::QueuedConnection);
    ASSERT_TRUE(QTest::qWaitFor([&] { return reached; }, 5000));
}

// A screen whose answer to "may it be left?" the test gives, when it likes.
class TestScreen : public ScreenController {
  public:
    explicit TestScreen(AppScope& scope) : ScreenController(scope) {}
    QString page() const override { return QStringLiteral("main/PlainPage.qml"); }

    QFuture<bool> canLeave() override {
        leaveAsked = std::make_unique<QPromise<bool>>();
        leaveAsked->start();
        return leaveAsked->future();
    }
    void answerLeave(bool leave) {
        leaveAsked->addResult(leave);
        leaveAsked->finish();
    }

    using ScreenController::close;

    std::unique_ptr<QPromise<bool>> leaveAsked;
};

class NavigatorTest : public ::testing::Test {
  protected:
    NavigatorTest() {
        auto root = std::make_unique<TestScreen>(*h.scope);
        home = root.get();
        nav.setRoot(std::move(root));
    }

    // Pushes a test screen; gives it and its result.
    std::pair<TestScreen*, QFuture<QVariant>> push() {
        auto screen = std::make_unique<TestScreen>(*h.scope);
        TestScreen* pushed = screen.get();
        return {pushed, nav.push(std::move(screen))};
    }

    Harness h;
    Navigator& nav = *h.scope->navigator();
    TestScreen* home = nullptr;
    QSignalSpy pops{&nav, &Navigator::popRequested};
};

TEST_F(NavigatorTest, BackLeavesOnlyWhenTheScreenSaysItMay) {
    auto [screen, result] = push();
    EXPECT_FALSE(home->shown());
    EXPECT_TRUE(screen->shown());

    screen->back();
    ASSERT_TRUE(screen->leaveAsked);
    screen->answerLeave(false);
    runPostedEvents();
    EXPECT_EQ(nav.top(), screen);
    EXPECT_EQ(nav.depth(), 1);
    EXPECT_TRUE(screen->shown());
    EXPECT_FALSE(result.isFinished());
    EXPECT_EQ(pops.count(), 0);

    screen->back();
    screen->answerLeave(true);
    EXPECT_TRUE(QTest::qWaitFor([&] { return result.isFinished(); }, 5000));
    EXPECT_FALSE(result.result().isValid());
    EXPECT_EQ(nav.top(), home);
    EXPECT_EQ(nav.depth(), 0);
    EXPECT_TRUE(home->shown());
    EXPECT_EQ(pops.count(), 1);
}

// The question is left without an answer (the dialog asking it went), or answered once the
// screen is no longer the one on top: nothing is closed.
TEST_F(NavigatorTest, AnUnansweredOrLateAnswerClosesNothing) {
    auto [first, firstResult] = push();
    first->back();
    first->leaveAsked.reset();  // never answered: its future is cancelled
    runPostedEvents();
    EXPECT_EQ(nav.top(), first);
    EXPECT_TRUE(first->shown());

    first->back();
    auto [second, secondResult] = push();
    first->answerLeave(true);
    runPostedEvents();
    EXPECT_EQ(nav.top(), second);
    EXPECT_EQ(nav.depth(), 2);
    EXPECT_FALSE(firstResult.isFinished());
    EXPECT_FALSE(secondResult.isFinished());
    EXPECT_EQ(pops.count(), 0);

    second->close("done");
    EXPECT_EQ(secondResult.result(), QVariant("done"));
    EXPECT_TRUE(first->shown());
    // Only the screen on top closes.
    home->close("not on the stack");
    EXPECT_EQ(nav.depth(), 1);
}

// The window takes a page with its screen: the screen leaves the stack, its opener hears no
// result, and the screen below shows again. A question it was asking then closes nothing.
TEST_F(NavigatorTest, AScreenWhosePageGoesLeavesTheStack) {
    auto [lower, lowerResult] = push();
    auto [upper, upperResult] = push();
    auto page = std::make_unique<QObject>();
    nav.adopt(upper, page.get());
    EXPECT_EQ(upper->parent(), page.get());
    upper->back();
    QPointer<TestScreen> gone(upper);
    std::unique_ptr<QPromise<bool>> question = std::move(upper->leaveAsked);

    page.reset();
    EXPECT_TRUE(gone.isNull());
    EXPECT_TRUE(QTest::qWaitFor([&] { return upperResult.isFinished(); }, 5000));
    EXPECT_FALSE(upperResult.result().isValid());
    EXPECT_EQ(nav.depth(), 1);
    EXPECT_EQ(nav.top(), lower);
    EXPECT_TRUE(lower->shown());

    question->addResult(true);
    question->finish();
    runPostedEvents();
    EXPECT_EQ(nav.top(), lower);
    EXPECT_FALSE(lowerResult.isFinished());
}

// A screen with actions that wait on futures the test finishes.
class ActionScreen : public ScreenController {
  public:
    explicit ActionScreen(AppScope& scope) : ScreenController(scope) {}
    QString page() const override { return QStringLiteral("main/PlainPage.qml"); }

    // Waits for the future, then notes its value.
    Action waitFor(QFuture<int> future, std::shared_ptr<bool> frameAlive) {
        struct Alive {
            std::shared_ptr<bool> flag;
            ~Alive() { *flag = false; }
        } alive{std::move(frameAlive)};
        *alive.flag = true;
        const int value = co_await future;
        got = value;
    }
    Action failAtOnce() {
        throw StoreError("Could not write project_a.json: No space left on device");
        co_return;
    }
    Action waitThenFail(QFuture<void> future) {
        co_await future;
        throw std::runtime_error("the zip is damaged");
    }

    std::optional<int> got;
};

class ActionTest : public ::testing::Test {
  protected:
    Harness h;
    std::unique_ptr<ActionScreen> screen = std::make_unique<ActionScreen>(*h.scope);
    QSignalSpy idleChanges{screen.get(), &ScreenController::idleChanged};

    QString message() const { return h.scope->messages()->text(); }
};

TEST_F(ActionTest, AnActionResumesWithTheResultAndTheScreenIsIdleOnlyWhenAllHaveEnded) {
    QPromise<int> first, second;
    first.start();
    second.start();
    auto alive = std::make_shared<bool>(false);
    screen->run(screen->waitFor(first.future(), alive));
    screen->run(screen->waitFor(second.future(), std::make_shared<bool>(false)));
    EXPECT_FALSE(screen->idle());
    EXPECT_EQ(idleChanges.count(), 1);

    first.addResult(7);
    first.finish();
    EXPECT_TRUE(QTest::qWaitFor([&] { return screen->got == 7; }, 5000));
    EXPECT_FALSE(*alive);
    EXPECT_FALSE(screen->idle());
    second.addResult(8);
    second.finish();
    EXPECT_TRUE(QTest::qWaitFor([&] { return screen->idle(); }, 5000));
    EXPECT_EQ(screen->got, 8);
    EXPECT_EQ(idleChanges.count(), 2);
    EXPECT_EQ(message(), "");

    // A future already finished is not waited for.
    screen->run(screen->waitFor(readyFuture(9), alive));
    EXPECT_EQ(screen->got, 9);
    EXPECT_TRUE(screen->idle());
}

TEST_F(ActionTest, AnErrorThatEscapesBecomesTheScreensMessage) {
    screen->run(screen->failAtOnce(), "Save failed: ");
    EXPECT_EQ(message(), "Save failed: Could not write project_a.json: No space left on device");
    EXPECT_TRUE(screen->idle());

    QPromise<void> opened;
    opened.start();
    screen->run(screen->waitThenFail(opened.future()), "Could not open: ");
    EXPECT_FALSE(screen->idle());
    opened.finish();
    EXPECT_TRUE(QTest::qWaitFor([&] { return screen->idle(); }, 5000));
    EXPECT_EQ(message(), "Could not open: the zip is damaged");

    // A failed future raises its own error at the wait.
    h.scope->messages()->dismiss();
    screen->run(screen->waitFor(failedFuture<int>(std::make_exception_ptr(
                                    StoreError("Could not read photo p: Permission denied"))),
                                std::make_shared<bool>(false)),
                "Export failed: ");
    EXPECT_EQ(message(), "Export failed: Could not read photo p: Permission denied");
    EXPECT_FALSE(screen->got.has_value());
    EXPECT_TRUE(screen->idle());
}

TEST_F(ActionTest, ACancelledWaitEndsTheActionQuietly) {
    QPromise<int> picking;
    picking.start();
    auto alive = std::make_shared<bool>(false);
    screen->run(screen->waitFor(picking.future(), alive), "Failed: ");
    picking.future().cancel();
    picking.finish();
    EXPECT_TRUE(QTest::qWaitFor([&] { return screen->idle(); }, 5000));
    EXPECT_FALSE(screen->got.has_value());
    EXPECT_FALSE(*alive);
    EXPECT_EQ(message(), "");
}

TEST_F(ActionTest, AScreenThatGoesTakesItsWaitingActionsWithIt) {
    QPromise<int> saving;
    saving.start();
    auto alive = std::make_shared<bool>(false);
    screen->run(screen->waitFor(saving.future(), alive), "Failed: ");
    ASSERT_TRUE(*alive);

    screen.reset();
    EXPECT_FALSE(*alive);  // the action's frame went with the screen
    saving.addResult(1);
    saving.finish();
    runPostedEvents();
    EXPECT_EQ(message(), "");
}

}  // namespace
}  // namespace kestrova
