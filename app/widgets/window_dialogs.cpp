/*
 * Bridges dialog requests from C++ to the window's QML: each show method stores a started promise
 * under a fresh id, emits a signal carrying that id and returns the promise's future, and QML
 * answers through the matching answer method with that id. Pending promises sit in pending_ as a
 * variant by kind until answered or destroyed.
 */
#include "widgets/window_dialogs.h"

#include <QVariantMap>

namespace kestrova {
namespace {

template <typename T>
void finishWith(QPromise<T>& promise, T value) {
    // The result goes in before finish, so the future completes with a value.
    promise.addResult(std::move(value));
    promise.finish();
}

}  // namespace

WindowDialogs::WindowDialogs(QObject* parent) : QObject(parent) {}

WindowDialogs::~WindowDialogs() {
    // Dialogs still open when the window goes end as dismissed.
    for (auto& [id, pending] : pending_) {
        std::visit(
            [](auto& p) {
                using P = std::decay_t<decltype(*p)>;
                // Dismissed means no text, no photo source, or false for a confirmation.
                if constexpr (std::is_same_v<P, TextPromise>)
                    finishWith<std::optional<QString>>(*p, std::nullopt);
                else if constexpr (std::is_same_v<P, ConfirmPromise>)
                    finishWith(*p, false);
                else
                    finishWith<std::optional<ImageSource>>(p->promise, std::nullopt);
            },
            pending);
    }
}

template <typename P>
std::unique_ptr<P> WindowDialogs::take(int id) {
    const auto it = pending_.find(id);
    // An unknown id, one already answered, or an answer of the wrong kind is ignored; a wrong-kind
    // answer leaves the entry pending.
    if (it == pending_.end() || !std::holds_alternative<std::unique_ptr<P>>(it->second))
        return nullptr;
    auto p = std::move(std::get<std::unique_ptr<P>>(it->second));
    pending_.erase(it);
    return p;
}

QFuture<std::optional<QString>> WindowDialogs::showAskText(const QString& initial,
                                                           const QString& title,
                                                           const QString& label) {
    const int id = nextId_++;
    auto promise = std::make_unique<TextPromise>();
    promise->start();
    auto future = promise->future();
    // Stored before the signal, so an answer given during emit through a direct connection still
    // finds its promise.
    pending_[id] = std::move(promise);
    emit askTextRequested(id, initial, title, label);
    return future;
}

QFuture<bool> WindowDialogs::showConfirm(const QString& title, const QString& message,
                                         const QString& ok) {
    const int id = nextId_++;
    auto promise = std::make_unique<ConfirmPromise>();
    promise->start();
    auto future = promise->future();
    pending_[id] = std::move(promise);
    emit confirmRequested(id, title, message, ok);
    return future;
}

QFuture<std::optional<ImageSource>> WindowDialogs::choosePhotoSource(
    const QString& title, const std::vector<PhotoChoice>& choices) {
    const int id = nextId_++;
    auto pending = std::make_unique<SourcePromise>();
    pending->promise.start();
    // Kept so that QML's answer, an index into the list of choices it was shown, maps back to an
    // ImageSource.
    pending->choices = choices;
    auto future = pending->promise.future();
    pending_[id] = std::move(pending);
    QVariantList maps;
    for (const PhotoChoice& choice : choices)
        maps.append(QVariantMap{{"label", choice.label}, {"icon", choice.icon}});
    emit photoSourceRequested(id, title, maps);
    return future;
}

void WindowDialogs::answerText(int id, bool accepted, const QString& text) {
    if (auto promise = take<TextPromise>(id))
        finishWith<std::optional<QString>>(*promise, accepted ? std::optional(text) : std::nullopt);
}

void WindowDialogs::answerConfirm(int id, bool accepted) {
    if (auto promise = take<ConfirmPromise>(id)) finishWith(*promise, accepted);
}

void WindowDialogs::answerPhotoSource(int id, int choice) {
    auto pending = take<SourcePromise>(id);
    if (!pending) return;
    std::optional<ImageSource> source;
    // An index out of range, such as -1, ends like a dismissal.
    if (choice >= 0 && static_cast<size_t>(choice) < pending->choices.size())
        source = pending->choices[static_cast<size_t>(choice)].source;
    finishWith(pending->promise, source);
}

}  // namespace kestrova
