#pragma once

#include <QCoreApplication>
#include <QEventLoop>
#include <QFuture>
#include <QFutureWatcher>
#include <QPromise>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

namespace kestrova {

// Waits for a future while running this thread's events, so that continuations bound to
// objects of this thread can run; returns its result or rethrows its error. For callers that
// must block: the command-line tool, start-up and tests.
template <typename T>
T await(QFuture<T> future) {
    if (!future.isFinished()) {
        QEventLoop loop;
        QFutureWatcher<T> watcher;
        QObject::connect(&watcher, &QFutureWatcherBase::finished, &loop, &QEventLoop::quit);
        watcher.setFuture(future);
        if (!future.isFinished()) loop.exec();
    }
    if constexpr (std::is_void_v<T>) {
        future.waitForFinished();  // rethrows a stored error
    } else {
        return future.result();
    }
}

// A future that is already finished with this value.
template <typename T>
QFuture<T> readyFuture(T value) {
    QPromise<T> promise;
    QFuture<T> future = promise.future();
    promise.start();
    promise.addResult(std::move(value));
    promise.finish();
    return future;
}

inline QFuture<void> readyFuture() {
    QPromise<void> promise;
    QFuture<void> future = promise.future();
    promise.start();
    promise.finish();
    return future;
}

template <typename T>
QFuture<T> failedFuture(std::exception_ptr error) {
    QPromise<T> promise;
    QFuture<T> future = promise.future();
    promise.start();
    promise.setException(error);
    promise.finish();
    return future;
}

// Runs the steps one after another on the context's thread, each when the one before has
// succeeded; the first failure ends the run with that error.
inline QFuture<void> inSequence(QObject* context, std::vector<std::function<QFuture<void>()>> steps,
                                std::size_t from = 0) {
    if (from >= steps.size()) return readyFuture();
    QFuture<void> first;
    try {
        first = steps[from]();
    } catch (...) {
        return failedFuture<void>(std::current_exception());
    }
    if (from + 1 == steps.size()) return first;
    return first
        .then(context, [context, steps = std::move(steps),
                        from]() mutable { return inSequence(context, std::move(steps), from + 1); })
        .unwrap();
}

}  // namespace kestrova
