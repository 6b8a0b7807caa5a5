#pragma once

#include <QFuture>
#include <QPromise>
#include <QtConcurrent/QtConcurrentRun>
#include <exception>
#include <type_traits>

namespace kestrova {

// Runs the work on the thread pool. Unlike QtConcurrent::run alone, an exception keeps its
// own type on the way to the future, so callers can show its message.
template <typename Work>
auto onPool(Work work) -> QFuture<std::invoke_result_t<Work>> {
    using T = std::invoke_result_t<Work>;
    return QtConcurrent::run([work = std::move(work)](QPromise<T>& promise) mutable {
        try {
            if constexpr (std::is_void_v<T>)
                work();
            else
                promise.addResult(work());
        } catch (...) {
            promise.setException(std::current_exception());
        }
    });
}

}  // namespace kestrova
