/*
 * Queues photos from files, picked bytes and the clipboard, and stores them one source at a time
 * in a single storeFlow run on the screen. enqueue() starts that flow only when none is running;
 * later sources join the queue it is draining. stored() hands out futures that finish when the
 * flow ends.
 */
#include "main/photo_intake.h"

#include "main/app_scope.h"
#include "main/screen_controller.h"
#include "models/futures.h"
#include "platform/platform.h"
#include "widgets/photo_files.h"

namespace kestrova {

PhotoIntake::PhotoIntake(ScreenController& screen, Store store, std::function<bool()> accepting)
    : screen_(screen), store_(std::move(store)), accepting_(std::move(accepting)) {}

PhotoIntake::~PhotoIntake() {
    // Waiting stored() futures are finished so that no caller waits forever.
    for (const auto& waiter : storedWaiters_) waiter->finish();
}

void PhotoIntake::addFiles(const QStringList& paths, const QString& target) {
    if (!paths.isEmpty()) enqueue({paths, {}, false, target});
}

void PhotoIntake::addPicked(const QByteArray& bytes, const QString& target) {
    if (!bytes.isEmpty()) enqueue({{}, bytes, false, target});
}

void PhotoIntake::paste(const QString& target) {
    if (!accepting_()) return;
    const QStringList files = screen_.scope()->clipboard().files();
    if (!files.isEmpty())
        addFiles(files, target);
    else
        screen_.run(pastePictureFlow(target), QStringLiteral("Could not paste: "));
}

Action PhotoIntake::pastePictureFlow(QString target) {
    const QByteArray bytes = co_await screen_.scope()->clipboard().image();
    // Only pasted bytes are checked as image data; picked ones are not.
    if (!bytes.isEmpty()) enqueue({{}, bytes, true, target});
}

void PhotoIntake::enqueue(Source source) {
    if (!accepting_()) return;
    const bool wasBusy = busy();
    waiting_.push_back(std::move(source));
    // The running flow's loop will take the new source, so no second flow starts.
    if (wasBusy) return;
    storing_ = true;
    emit busyChanged();
    screen_.run(storeFlow(), QStringLiteral("Could not add the photo: "));
}

// When the screen goes first, the flow goes with it and nothing here runs again.
Action PhotoIntake::storeFlow() {
    // The screen's Busy guard is handed done(), to call when this flow ends.
    const ScreenController::Busy busy(screen_, [this] { done(); });
    while (!waiting_.empty() && accepting_()) {
        Source source = std::move(waiting_.front());
        waiting_.pop_front();
        // accepting_ is checked again for each photo, so when intake stops halfway through a list
        // the rest resolve at once without storing.
        const StorePhoto store = [this, target = source.target](const QByteArray& bytes) {
            if (!accepting_()) return readyFuture();
            return store_(bytes, target);
        };
        QStringList refused;
        if (!source.files.isEmpty())
            refused = co_await addPhotoFiles(this, source.files, store);
        else if (source.check && !isImageData(source.bytes))
            refused.append(QString::fromLatin1(kPastedNotAnImage));
        else
            co_await store(source.bytes);
        if (!refused.isEmpty()) screen_.showMessage(notAddedMessage(refused));
    }
}

void PhotoIntake::done() {
    waiting_.clear();
    storing_ = false;
    emit busyChanged();
    // Moved out first, so finishing a waiter cannot touch the list being walked.
    const auto waiters = std::move(storedWaiters_);
    storedWaiters_.clear();
    for (const auto& waiter : waiters) waiter->finish();
}

QFuture<void> PhotoIntake::stored() {
    // Nothing is storing, so the caller need not wait.
    if (!busy()) return readyFuture();
    auto waiter = std::make_shared<QPromise<void>>();
    waiter->start();
    storedWaiters_.push_back(waiter);
    return waiter->future();
}

}  // namespace kestrova
