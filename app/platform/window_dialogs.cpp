/*
 * Connects asynchronous dialog requests to a QML host through integer ids. request stores a
 * started promise, keeps any view model in models_ and emits requested. The host may call adopt to
 * hand the model to the dialog it made. answer resolves the promise and deletes any model left
 * behind. pendingChanged is emitted whenever the number of open promises changes.
 */
#include "platform/window_dialogs.h"

namespace kestrova {

WindowDialogs::WindowDialogs(QObject* parent) : QObject(parent) {}

WindowDialogs::~WindowDialogs() {
    // Dialogs still open when the window goes end as dismissed.
    for (auto& [id, promise] : promises_) {
        // An unanswered request resolves with a null QVariant, the same answer a dismissed dialog
        // gives.
        promise->addResult(QVariant());
        promise->finish();
    }
}

QFuture<QVariant> WindowDialogs::request(DialogRequest request) {
    // Ids count up from 1 and are never reused, so a stale id from the host cannot match a newer
    // request.
    const int id = nextId_++;
    auto promise = std::make_unique<QPromise<QVariant>>();
    promise->start();
    QFuture<QVariant> future = promise->future();
    promises_[id] = std::move(promise);
    if (request.model) {
        // QML receives a raw pointer, while ownership stays in models_ until adopt or answer.
        request.properties.insert("model", QVariant::fromValue(request.model.get()));
        models_[id] = std::move(request.model);
    }
    emit pendingChanged();
    emit requested(id, request.dialog, request.properties);
    return future;
}

void WindowDialogs::answer(int id, const QVariant& answer) {
    const auto it = promises_.find(id);
    // An unknown or already-answered id is ignored, which is what makes only the first answer
    // count.
    if (it == promises_.end()) return;
    auto promise = std::move(it->second);
    promises_.erase(it);
    promise->addResult(answer);
    promise->finish();
    // A model no dialog took (nothing showed the request) goes once it has been read.
    if (const auto model = models_.find(id); model != models_.end()) {
        // The model is released and deleted on the event loop, not immediately, so QML still
        // holding it is not cut off mid-handler.
        model->second.release()->deleteLater();
        models_.erase(model);
    }
    emit pendingChanged();
}

void WindowDialogs::adopt(int id, QObject* dialog) {
    const auto it = models_.find(id);
    if (it == models_.end()) return;
    // The dialog becomes the model's parent and owns it from here. Either way the entry leaves
    // models_, so answer will not delete the model.
    if (dialog) it->second.release()->setParent(dialog);
    models_.erase(it);
}

}  // namespace kestrova
