/*
 * Keeps the stack of pushed screens, each with a promise that finishes its future when the screen
 * closes, when it is dropped after its page is destroyed, or when the navigator goes. Ownership
 * passes from the navigator to a page in adopt(); release() and the destructor delete only screens
 * still parented here.
 */
#include "main/navigator.h"

#include <QPointer>

#include "main/screen_controller.h"
#include "models/futures.h"

namespace kestrova {

Navigator::Navigator(QObject* parent) : QObject(parent) {}

// Every waiting caller gets a null result, so no pushed future is left unfinished.
Navigator::~Navigator() {
    for (Entry& entry : stack_) {
        entry.result->addResult(QVariant());
        entry.result->finish();
        if (entry.screen && entry.screen->parent() == this) delete entry.screen;
    }
    delete root_;
}

QUrl Navigator::pageUrl(const QString& fileInModule) {
    return QUrl("qrc:/qt/qml/Kestrova/" + fileInModule);
}

void Navigator::setRoot(std::unique_ptr<ScreenController> root) {
    root_ = root.release();
    root_->setParent(this);
    root_->setShown(stack_.empty());
    root_->flush();
}

ScreenController* Navigator::root() const {
    return root_;
}

ScreenController* Navigator::top() const {
    return stack_.empty() ? root_ : stack_.back().screen;
}

QObject* Navigator::rootScreen() const {
    return root_;
}

QUrl Navigator::rootPage() const {
    return root_ ? pageUrl(root_->page()) : QUrl();
}

QFuture<QVariant> Navigator::push(std::unique_ptr<ScreenController> screen) {
    // Read before the push, since afterwards top() returns the new screen.
    ScreenController* below = top();
    ScreenController* pushed = screen.release();
    pushed->setParent(this);
    auto promise = std::make_unique<QPromise<QVariant>>();
    promise->start();
    QFuture<QVariant> future = promise->future();
    stack_.push_back({pushed, std::move(promise)});
    if (below) below->setShown(false);
    // The page is made from what the screen shows now, not from what it showed when it was made.
    pushed->setShown(true);
    pushed->flush();
    emit depthChanged();
    emit pushRequested(pageUrl(pushed->page()), pushed);
    return future;
}

void Navigator::close(ScreenController* screen, const QVariant& result) {
    if (stack_.empty() || stack_.back().screen != screen) return;
    // The entry leaves the stack and the new top is shown before the future finishes, so whoever
    // waits on it sees the stack as it now is.
    Entry entry = std::move(stack_.back());
    stack_.pop_back();
    screen->setShown(false);
    emit depthChanged();
    emit popRequested();
    if (ScreenController* now = top()) now->setShown(true);
    release(screen);
    entry.result->addResult(result);
    entry.result->finish();
}

void Navigator::back(ScreenController* screen) {
    if (stack_.empty() || stack_.back().screen != screen) return;
    // canLeave() may answer after the screen is gone; the guard is null then and nothing closes.
    QPointer<ScreenController> guard(screen);
    screen->canLeave().then(this, [this, guard](bool leave) {
        if (leave && guard) close(guard, QVariant());
    });
}

void Navigator::adopt(QObject* screen, QObject* page) {
    auto* controller = qobject_cast<ScreenController*>(screen);
    if (!controller || controller == root_ || !page || controller->parent() != this) return;
    // The connection is queued, so dropDestroyed runs after the destruction is over and the
    // entry's pointer reads null; when several pages go together, the first call drops them all
    // and the later ones find nothing to do.
    controller->setParent(page);
    // When the window goes, its pages take their screens with them: they leave the stack.
    connect(controller, &QObject::destroyed, this, &Navigator::dropDestroyed, Qt::QueuedConnection);
}

void Navigator::dropDestroyed() {
    const auto before = stack_.size();
    for (auto it = stack_.begin(); it != stack_.end();) {
        // A null pointer marks a destroyed screen.
        if (it->screen) {
            ++it;
            continue;
        }
        it->result->addResult(QVariant());
        it->result->finish();
        it = stack_.erase(it);
    }
    if (stack_.size() == before) return;
    emit depthChanged();
    if (ScreenController* now = top()) now->setShown(true);
}

void Navigator::release(ScreenController* screen) {
    // A screen whose page took it goes with the page when the StackView is done with it.
    if (screen->parent() == this) screen->deleteLater();
}

}  // namespace kestrova
