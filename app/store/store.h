#pragma once

#include <QByteArray>
#include <QFuture>
#include <QString>
#include <QStringList>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include "store/store_io.h"

namespace kestrova {

// The data folder: named JSON documents (UTF-8 text, passed as bytes) and photo files.
// Every operation but location() runs on the store's own I/O thread, in the order asked,
// and fails its future with StoreError when the file system fails.
class Store {
  public:
    virtual ~Store() = default;

    virtual QString location() const = 0;
    // The document's bytes, or none when it was never written.
    virtual QFuture<std::optional<QByteArray>> readDoc(const QString& name) = 0;
    // Replaces the document through a temporary file and a rename.
    virtual QFuture<void> writeDoc(const QString& name, const QByteArray& utf8Text) = 0;
    virtual QFuture<void> deleteDoc(const QString& name) = 0;
    // Names of the documents that begin with the prefix, in the order the system lists them.
    virtual QFuture<QStringList> listDocs(const QString& prefix) = 0;
    // Replaces the photo file through a temporary file and a rename.
    virtual QFuture<void> writePhoto(const QString& id, const QByteArray& bytes) = 0;
    virtual QFuture<std::optional<QByteArray>> readPhoto(const QString& id) = 0;
    virtual QFuture<void> deletePhoto(const QString& id) = 0;
    // Completes when everything asked before it has finished.
    virtual QFuture<void> whenIdle() = 0;
};

// How much the store really wrote.
struct StoreCounters {
    std::uint64_t docWrites = 0;
    std::uint64_t photoWrites = 0;
};

// The store over a folder of the local file system.
//
// Writes of one document never overlap. A write that is still queued when a newer write of
// the same document arrives takes the newer content instead, and both callers complete when
// it is on disk: an older content is never written after a newer one.
class FileStore final : public Store {
  public:
    // Creates root + "/data" and root + "/photos" when they are missing.
    explicit FileStore(QString root, std::shared_ptr<FileLayer> io = systemFileLayer());
    // Finishes everything queued before it returns.
    ~FileStore() override;
    FileStore(const FileStore&) = delete;
    FileStore& operator=(const FileStore&) = delete;

    QString location() const override { return root_; }
    QFuture<std::optional<QByteArray>> readDoc(const QString& name) override;
    QFuture<void> writeDoc(const QString& name, const QByteArray& utf8Text) override;
    QFuture<void> deleteDoc(const QString& name) override;
    QFuture<QStringList> listDocs(const QString& prefix) override;
    QFuture<void> writePhoto(const QString& id, const QByteArray& bytes) override;
    QFuture<std::optional<QByteArray>> readPhoto(const QString& id) override;
    QFuture<void> deletePhoto(const QString& id) override;
    QFuture<void> whenIdle() override;

    StoreCounters counters() const;

    QString docPath(const QString& name) const { return root_ + "/data/" + name + ".json"; }
    QString photoPath(const QString& id) const { return root_ + "/photos/" + id + ".jpg"; }

  private:
    struct Task;
    struct Write;

    template <typename T, typename Work>
    QFuture<T> enqueue(const QString& key, Work work);
    QFuture<void> enqueueWrite(const QString& key, const QString& path, const QByteArray& bytes,
                               bool isDoc);
    void replaceDurably(const QString& path, const QByteArray& bytes);
    void run();

    const QString root_;
    const std::shared_ptr<FileLayer> io_;

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::shared_ptr<Task>> queue_;
    // The write of each document or photo that is queued and not yet started.
    std::map<QString, std::shared_ptr<Write>> pendingWrites_;
    StoreCounters counters_;
    bool stopping_ = false;
    std::thread worker_;
};

// The user's documents folder + "/Quorvel".
QString defaultDataFolder();
// The store on the default data folder.
std::unique_ptr<FileStore> openStore();
// The store on another data folder (the command-line tool's --data-dir, tests).
std::unique_ptr<FileStore> openStoreAt(const QString& root);

// Whether a document name or photo id stays inside its folder: not empty, no slash,
// backslash, colon, control character or "..".
bool isSafeStoreName(const QString& name);

}  // namespace kestrova
