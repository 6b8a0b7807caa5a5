/*
 * Implements the file store's queue. One worker thread runs tasks in the order they were asked.
 * enqueue wraps any work in a promise whose future carries the result or the exception.
 * enqueueWrite keeps at most one queued write per key: a newer write while one is still queued
 * replaces its bytes and adds its waiter. Photos are written through a temporary file, a rename
 * and a sync of the folder. The file opening helpers normalize the root and pick the file layer
 * set for tests or the system one.
 */
#include "store/store.h"

#include <QPromise>
#include <QStandardPaths>
#include <functional>
#include <vector>

#include "models/futures.h"

namespace kestrova {

struct FileStore::Task {
    // The closure that the worker thread runs; the promise is completed inside it.
    std::function<void()> run;
};

struct FileStore::Write {
    QString path;
    // Replaced as a whole when a newer write of the same key arrives while this one is still
    // queued.
    std::vector<QByteArray> pieces;
    QString docName;  // empty for a photo
    // Every caller folded into this write; each one completes with the same result.
    std::vector<QPromise<void>> waiters;
};

namespace {

QByteArray joined(std::vector<QByteArray> pieces) {
    // A single piece is moved out without a copy; otherwise the buffer is reserved once for the
    // total size.
    if (pieces.size() == 1) return std::move(pieces.front());
    qsizetype size = 0;
    for (const QByteArray& piece : pieces) size += piece.size();
    QByteArray text;
    text.reserve(size);
    for (const QByteArray& piece : pieces) text += piece;
    return text;
}

}  // namespace

bool isSafeStoreName(const QString& name) {
    // For example "a/b" and "x..y" are refused, and so is "" (empty).
    if (name.isEmpty() || name.contains(u"..")) return false;
    for (const QChar c : name) {
        if (c == u'/' || c == u'\\' || c == u':' || c.unicode() < 0x20 || c.unicode() == 0x7f)
            return false;
    }
    return true;
}

FileStore::FileStore(QString root, std::shared_ptr<FileLayer> io)
    : root_(std::move(root)), io_(std::move(io)) {
    // The folders are made before the worker thread starts, so no task can run before them.
    io_->makeDirs(root_ + "/data");
    io_->makeDirs(root_ + "/photos");
    worker_ = std::thread([this] { run(); });
}

FileStore::~FileStore() {
    {
        std::lock_guard lock(mutex_);
        // stopping_ is set under the mutex, so the worker cannot miss it between its check and its
        // wait.
        stopping_ = true;
    }
    wake_.notify_all();
    worker_.join();
}

void FileStore::run() {
    for (;;) {
        std::shared_ptr<Task> task;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            // The worker exits only once the queue is empty, so everything queued before
            // destruction still runs.
            if (queue_.empty()) return;  // stopping, and everything asked is done
            task = std::move(queue_.front());
            queue_.pop_front();
        }
        // The task runs outside the lock, so other threads can keep queueing while it works.
        task->run();
    }
}

template <typename T>
QFuture<T> FileStore::enqueue(const QString& key, std::function<T()> work) {
    // The promise is held by shared_ptr because std::function needs a copyable closure and
    // QPromise can only be moved.
    auto promise = std::make_shared<QPromise<T>>();
    QFuture<T> future = promise->future();
    // The promise is started before the future is returned, so callers see it as running.
    promise->start();
    auto task = std::make_shared<Task>();
    task->run = [promise, work = std::move(work)]() mutable {
        try {
            if constexpr (std::is_void_v<T>) {
                work();
            } else {
                promise->addResult(work());
            }
        } catch (...) {
            promise->setException(std::current_exception());
        }
        promise->finish();
    };
    {
        std::lock_guard lock(mutex_);
        // A later write of this key must not be folded into one queued before this request.
        if (!key.isEmpty()) pendingWrites_.erase(key);
        queue_.push_back(std::move(task));
    }
    wake_.notify_one();
    return future;
}

// The template is defined in this source file, so only the result types listed here can be queued.
template QFuture<void> FileStore::enqueue(const QString&, std::function<void()>);
template QFuture<std::optional<QByteArray>> FileStore::enqueue(
    const QString&, std::function<std::optional<QByteArray>()>);
template QFuture<QStringList> FileStore::enqueue(const QString&, std::function<QStringList()>);
template QFuture<FolderChanges> FileStore::enqueue(const QString&, std::function<FolderChanges()>);

QFuture<void> FileStore::enqueueWrite(const QString& key, const QString& docName,
                                      const QString& path, std::vector<QByteArray> pieces) {
    QPromise<void> waiter;
    QFuture<void> future = waiter.future();
    waiter.start();
    {
        std::lock_guard lock(mutex_);
        if (auto it = pendingWrites_.find(key); it != pendingWrites_.end()) {
            // The queued write keeps its path and docName; only its bytes are replaced. No second
            // task is queued and underway is not counted again.
            it->second->pieces = std::move(pieces);
            it->second->waiters.push_back(std::move(waiter));
            return future;
        }
        auto write = std::make_shared<Write>();
        write->path = path;
        write->pieces = std::move(pieces);
        write->docName = docName;
        write->waiters.push_back(std::move(waiter));
        pendingWrites_[key] = write;
        // Photo writes carry an empty docName and are not counted as document work.
        if (!docName.isEmpty()) ++docs_[docName].underway;

        auto task = std::make_shared<Task>();
        task->run = [this, key, write] {
            std::vector<QByteArray> taken;
            std::vector<QPromise<void>> waiters;
            {
                std::lock_guard inner(mutex_);
                // The entry is removed only if it is still this write. An enqueue of the same key
                // may already have erased it, and a newer write may then have taken the key.
                if (auto it = pendingWrites_.find(key);
                    it != pendingWrites_.end() && it->second == write)
                    pendingWrites_.erase(it);
                // The bytes and waiters are taken under the lock; after this point no newer write
                // can join them.
                taken = std::move(write->pieces);
                waiters = std::move(write->waiters);
            }
            // The pieces are joined on the I/O thread, outside the lock.
            QByteArray content = joined(std::move(taken));
            const bool isDoc = !write->docName.isEmpty();
            std::exception_ptr error;
            try {
                if (isDoc)
                    replaceDocument(write->docName, write->path, content);
                else
                    replaceDurably(write->path, content);
            } catch (...) {
                error = std::current_exception();
            }
            if (isDoc) finishDocWork(write->docName, error != nullptr);
            {
                std::lock_guard inner(mutex_);
                // Only successful writes are counted.
                if (!error) ++(isDoc ? counters_.docWrites : counters_.photoWrites);
            }
            for (QPromise<void>& w : waiters) {
                if (error) w.setException(error);
                w.finish();
            }
        };
        queue_.push_back(std::move(task));
    }
    wake_.notify_one();
    return future;
}

void FileStore::replaceDurably(const QString& path, const QByteArray& bytes) {
    // Example: root/photos/x.jpg is written as root/photos/x.jpg.tmp, renamed over, and then
    // root/photos is synced.
    const QString temporary = path + ".tmp";
    try {
        io_->writeFileDurably(temporary, bytes);
        io_->rename(temporary, path);
    } catch (const StoreError&) {
        // A new photo's id is never written again, so its partial file would stay for good,
        // taking room on what may be a full disk.
        try {
            io_->removeFile(temporary);
        } catch (const StoreError&) {
        }
        throw;
    }
    // The folder is synced only after a successful rename.
    io_->syncDir(path.left(path.lastIndexOf(u'/')));
}

QFuture<void> FileStore::writePhoto(const QString& id, const QByteArray& bytes) {
    // Ids that could leave the photos folder fail at once, without touching the queue.
    if (!isSafeStoreName(id))
        return failedFuture<void>(
            std::make_exception_ptr(StoreError("Refused photo id: " + id.toStdString())));
    return enqueueWrite("photo:" + id, {}, photoPath(id), {bytes});
}

QFuture<std::optional<QByteArray>> FileStore::readPhoto(const QString& id) {
    if (!isSafeStoreName(id))
        return failedFuture<std::optional<QByteArray>>(
            std::make_exception_ptr(StoreError("Refused photo id: " + id.toStdString())));
    return enqueue<std::optional<QByteArray>>(
        "photo:" + id, [this, path = photoPath(id)] { return io_->readFile(path); });
}

QFuture<void> FileStore::deletePhoto(const QString& id) {
    if (!isSafeStoreName(id))
        return failedFuture<void>(
            std::make_exception_ptr(StoreError("Refused photo id: " + id.toStdString())));
    return enqueue<void>("photo:" + id, [this, path = photoPath(id)] { io_->removeFile(path); });
}

QFuture<QStringList> FileStore::listPhotos(const QString& prefix) {
    return enqueue<QStringList>({}, [this, prefix] {
        const QString folder = root_ + "/photos";
        QStringList ids;
        for (const QString& entry : io_->listDir(folder)) {
            if (!entry.endsWith(u".jpg") || !entry.startsWith(prefix)) continue;
            if (!io_->isFile(folder + "/" + entry)) continue;
            // chopped(4) drops ".jpg", so "p1.jpg" gives the id "p1"; only regular files are
            // listed.
            ids.append(entry.chopped(4));
        }
        return ids;
    });
}

QFuture<void> FileStore::whenIdle() {
    // An empty task completes once every earlier task has run, because one thread takes the queue
    // in order.
    return enqueue<void>({}, [] {});
}

StoreCounters FileStore::counters() const {
    std::lock_guard lock(mutex_);
    // A copy is returned under the lock, so the two counters match each other.
    return counters_;
}

QString defaultDataFolder() {
    QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // Backslashes become slashes, matching the "/" joins used for every path below.
    documents.replace(u'\\', u'/');
    return documents + "/Quorvel";
}

std::unique_ptr<FileStore> openStore() {
    return openStoreAt(defaultDataFolder());
}

namespace {

std::mutex gOpenedLayerMutex;
std::shared_ptr<FileLayer> gOpenedLayer;

}  // namespace

void setOpenedStoresFileLayer(std::shared_ptr<FileLayer> io) {
    std::lock_guard lock(gOpenedLayerMutex);
    gOpenedLayer = std::move(io);
}

std::unique_ptr<FileStore> openStoreAt(const QString& root) {
    QString normalized = root;
    normalized.replace(u'\\', u'/');
    while (normalized.size() > 1 && normalized.endsWith(u'/')) normalized.chop(1);
    std::shared_ptr<FileLayer> io;
    {
        std::lock_guard lock(gOpenedLayerMutex);
        // The layer is copied under the lock, so a concurrent setOpenedStoresFileLayer cannot
        // change it halfway through.
        io = gOpenedLayer;
    }
    // With no layer set, the store gets the machine's own file layer.
    return std::make_unique<FileStore>(normalized, io ? std::move(io) : systemFileLayer());
}

}  // namespace kestrova
