#pragma once

#include <QByteArray>
#include <QFuture>
#include <QString>
#include <QStringList>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "store/store_io.h"

namespace kestrova {

// A version of a document: the stamp of its file and a hash of its bytes.
struct DocVersion {
    FileStamp stamp;
    quint64 hash = 0;

    bool operator==(const DocVersion&) const = default;
};

// A document that is not what this process last read or wrote: another hand (a file-syncing
// tool, another machine) added, changed or removed it.
struct DocChange {
    QString name;
    // The bytes found; none when the document is gone.
    std::optional<QByteArray> bytes;
    // What was found, for acceptChange; none when the document is gone.
    std::optional<DocVersion> version;
    // Which state of the store's knowledge of the document the change was found against.
    std::uint64_t generation = 0;
};

struct FolderChanges {
    std::vector<DocChange> documents;
    // The photo ids asked about whose file is there now.
    QStringList photosFound;
};

// The data folder: named JSON documents (UTF-8 text, passed as bytes) and photo files.
// Every operation but location() and acceptChange() runs on the store's own I/O thread, in the
// order asked, and fails its future with StoreError when the file system fails.
//
// The store remembers the version of each document that this process last read or wrote.
// Before a document is replaced or deleted, a file that is not that version (another hand
// changed it since) is first kept beside it, as a document named after it + ".conflict-" + 8
// hexadecimal digits of its content's hash (unless one of that name is there already): nothing
// written elsewhere is overwritten unseen.
class Store {
  public:
    virtual ~Store() = default;

    virtual QString location() const = 0;
    // The document's bytes, or none when it was never written.
    virtual QFuture<std::optional<QByteArray>> readDoc(const QString& name) = 0;
    // Replaces the document through a temporary file and a rename.
    virtual QFuture<void> writeDoc(const QString& name, const QByteArray& utf8Text) = 0;
    // writeDoc of the pieces joined in order; the joining may be done away from the caller's
    // thread, so that a big document costs its caller no more than handing over the pieces.
    virtual QFuture<void> writeDocPieces(const QString& name, std::vector<QByteArray> pieces) = 0;
    virtual QFuture<void> deleteDoc(const QString& name) = 0;
    // Names of the documents that begin with the prefix, in the order the system lists them.
    virtual QFuture<QStringList> listDocs(const QString& prefix) = 0;
    // Replaces the photo file through a temporary file and a rename.
    virtual QFuture<void> writePhoto(const QString& id, const QByteArray& bytes) = 0;
    virtual QFuture<std::optional<QByteArray>> readPhoto(const QString& id) = 0;
    virtual QFuture<void> deletePhoto(const QString& id) = 0;
    // Ids of the photo files that begin with the prefix, in the order the system lists them.
    virtual QFuture<QStringList> listPhotos(const QString& prefix) = 0;
    // Completes when everything asked before it has finished.
    virtual QFuture<void> whenIdle() = 0;

    // The documents beginning with one of the prefixes that were added, changed or removed by
    // another hand since this process last read or wrote them, each change reported once; and
    // which of the photo ids have a file now. A file touched without a change of content is
    // not one.
    virtual QFuture<FolderChanges> findChanges(const QStringList& prefixes,
                                               const QStringList& photoIds) = 0;
    // Takes a change found by findChanges as seen: what was found becomes the version this
    // process last read. Refused (false) when the document was read, written or deleted since,
    // a write or delete of it is on its way, or its last write failed; a later findChanges
    // reports what is then on disk again. Any thread.
    virtual bool acceptChange(const DocChange& change) = 0;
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
    QFuture<void> writeDocPieces(const QString& name, std::vector<QByteArray> pieces) override;
    QFuture<void> deleteDoc(const QString& name) override;
    QFuture<QStringList> listDocs(const QString& prefix) override;
    QFuture<void> writePhoto(const QString& id, const QByteArray& bytes) override;
    QFuture<std::optional<QByteArray>> readPhoto(const QString& id) override;
    QFuture<void> deletePhoto(const QString& id) override;
    QFuture<QStringList> listPhotos(const QString& prefix) override;
    QFuture<void> whenIdle() override;
    QFuture<FolderChanges> findChanges(const QStringList& prefixes,
                                       const QStringList& photoIds) override;
    bool acceptChange(const DocChange& change) override;

    StoreCounters counters() const;

    QString docPath(const QString& name) const { return root_ + "/data/" + name + ".json"; }
    QString photoPath(const QString& id) const { return root_ + "/photos/" + id + ".jpg"; }

  private:
    struct Task;
    struct Write;
    // What the store knows of one document.
    struct DocState {
        // The version this process last read or wrote; none when it holds none (never read,
        // absent, deleted).
        std::optional<DocVersion> known;
        // Counts every change of `known`; a DocChange is found against one value of it.
        std::uint64_t generation = 0;
        // What findChanges last reported, so that it reports a change once.
        std::optional<FileStamp> reported;
        bool reportedGone = false;
        // Writes and deletes asked for and not finished.
        int underway = 0;
        bool lastWriteFailed = false;
    };
    struct StampedBytes {
        QByteArray bytes;
        FileStamp stamp;
    };

    // Runs the work on the I/O thread after everything asked before it.
    template <typename T>
    QFuture<T> enqueue(const QString& key, std::function<T()> work);
    // The pieces are joined on the store's thread.
    QFuture<void> enqueueWrite(const QString& key, const QString& docName, const QString& path,
                               std::vector<QByteArray> pieces);
    void replaceDurably(const QString& path, const QByteArray& bytes);
    void replaceDocument(const QString& name, const QString& path, const QByteArray& bytes);
    void removeDocument(const QString& name, const QString& path);
    void keepOtherVersion(const QString& name, const QString& path);
    std::optional<StampedBytes> readStably(const QString& path);
    void remember(const QString& name, std::optional<DocVersion> version);
    void finishDocWork(const QString& name, bool failed);
    void lookForChanges(const QStringList& prefixes, FolderChanges& found);
    void run();

    const QString root_;
    const std::shared_ptr<FileLayer> io_;

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::shared_ptr<Task>> queue_;
    // The write of each document or photo that is queued and not yet started.
    std::map<QString, std::shared_ptr<Write>> pendingWrites_;
    std::map<QString, DocState> docs_;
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
// The file layer of the stores opened from now on; null gives them the machine's own again.
// For tests that must hold the writes of the store that the program's start-up opens.
void setOpenedStoresFileLayer(std::shared_ptr<FileLayer> io);

// Whether a document name or photo id stays inside its folder: not empty, no slash,
// backslash, colon, control character or "..".
bool isSafeStoreName(const QString& name);

}  // namespace kestrova
