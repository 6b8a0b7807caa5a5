// The documents of the file store: what this process last read or wrote of each, the version
// found on disk kept aside before it is replaced, and the changes made by another hand.
#include <QCryptographicHash>
#include <QSet>
#include <algorithm>

#include "models/futures.h"
#include "store/store.h"

namespace kestrova {
namespace {

// Returns the refusal as a future from failedFuture carrying a StoreError that names the document.
// The caller therefore meets it the same way as a failure of queued work.
QFuture<void> refused(const QString& name) {
    return failedFuture<void>(
        std::make_exception_ptr(StoreError("Refused document name: " + name.toStdString())));
}

// The hash that tells a document's versions apart. Any fixed seed: it is compared only within
// one process.
quint64 contentHash(const QByteArray& bytes) {
    return qHashBits(bytes.constData(), static_cast<size_t>(bytes.size()), 0x6b657374);
}

}  // namespace

// Queued under the key doc:name, the same key that writes and deletes of this document use. A
// missing file is recorded through remember as known-absent; a present one records its stamp and
// hash, so later scans treat exactly these bytes as this process's own. Either way the generation
// moves on, which makes any change found earlier for this name stale.
QFuture<std::optional<QByteArray>> FileStore::readDoc(const QString& name) {
    if (!isSafeStoreName(name))
        return failedFuture<std::optional<QByteArray>>(
            std::make_exception_ptr(StoreError("Refused document name: " + name.toStdString())));
    return enqueue<std::optional<QByteArray>>(
        "doc:" + name, [this, name, path = docPath(name)]() -> std::optional<QByteArray> {
            auto read = readStably(path);
            if (!read) {
                remember(name, std::nullopt);
                return std::nullopt;
            }
            remember(name, DocVersion{read->stamp, contentHash(read->bytes)});
            return std::move(read->bytes);
        });
}

// The whole text goes to enqueueWrite as a single piece; writeDocPieces passes several.
QFuture<void> FileStore::writeDoc(const QString& name, const QByteArray& utf8Text) {
    if (!isSafeStoreName(name)) return refused(name);
    return enqueueWrite("doc:" + name, name, docPath(name), {utf8Text});
}

QFuture<void> FileStore::writeDocPieces(const QString& name, std::vector<QByteArray> pieces) {
    if (!isSafeStoreName(name)) return refused(name);
    return enqueueWrite("doc:" + name, name, docPath(name), std::move(pieces));
}

// underway is raised now, before the work is queued, so acceptChange refuses changes for this name
// from this call until finishDocWork runs. On failure finishDocWork marks the document failed and
// the exception is rethrown so the future fails; on success that mark is cleared.
QFuture<void> FileStore::deleteDoc(const QString& name) {
    if (!isSafeStoreName(name)) return refused(name);
    {
        std::lock_guard lock(mutex_);
        ++docs_[name].underway;
    }
    return enqueue<void>("doc:" + name, [this, name, path = docPath(name)] {
        try {
            removeDocument(name, path);
        } catch (...) {
            finishDocWork(name, true);
            throw;
        }
        finishDocWork(name, false);
    });
}

QFuture<QStringList> FileStore::listDocs(const QString& prefix) {
    // Queued with an empty key, so it is not tied to one document. Only regular files that start
    // with the prefix and end in .json are listed, without the extension: with prefix "job",
    // "job7.json" gives "job7". An empty prefix takes every .json file.
    return enqueue<QStringList>({}, [this, prefix] {
        const QString folder = root_ + "/data";
        QStringList names;
        for (const QString& entry : io_->listDir(folder)) {
            if (!entry.endsWith(u".json") || !entry.startsWith(prefix)) continue;
            if (!io_->isFile(folder + "/" + entry)) continue;
            names.append(entry.chopped(5));
        }
        return names;
    });
}

// Photo ids are only checked for existence. Ids that are not safe store names are skipped rather
// than refused.
QFuture<FolderChanges> FileStore::findChanges(const QStringList& prefixes,
                                              const QStringList& photoIds) {
    return enqueue<FolderChanges>({}, [this, prefixes, photoIds] {
        FolderChanges found;
        lookForChanges(prefixes, found);
        for (const QString& id : photoIds)
            if (isSafeStoreName(id) && io_->isFile(photoPath(id))) found.photosFound.append(id);
        return found;
    });
}

// A change is accepted only if nothing happened to the document since the scan that found it. The
// generation must still equal the one the scan recorded, no delete or write may be underway, and
// the last one must not have failed. The report marks are cleared even when refusing, so the next
// scan reports the file again if it still differs.
bool FileStore::acceptChange(const DocChange& change) {
    std::lock_guard lock(mutex_);
    DocState& doc = docs_[change.name];
    const bool stale =
        doc.generation != change.generation || doc.underway > 0 || doc.lastWriteFailed;
    doc.reported.reset();
    doc.reportedGone = false;
    if (stale) return false;
    // A change with no bytes reports a removed file, so the document becomes known-absent.
    doc.known = change.bytes ? change.version : std::nullopt;
    ++doc.generation;
    return true;
}

// The bytes are written in full to path plus .tmp, and only then renamed over the target. The hash
// is taken from the caller's bytes before any file work starts.
void FileStore::replaceDocument(const QString& name, const QString& path, const QByteArray& bytes) {
    const QString temporary = path + ".tmp";
    const quint64 hash = contentHash(bytes);
    FileStamp stamp;
    try {
        io_->writeFileDurably(temporary, bytes);
        // The rename keeps the stamp; taken here, it cannot be another hand's file.
        stamp = io_->stat(temporary).value_or(FileStamp{});
        // Checked after the slow write, so that little time is left for another hand.
        keepOtherVersion(name, path);
        io_->rename(temporary, path);
    } catch (const StoreError&) {
        try {
            io_->removeFile(temporary);
        } catch (const StoreError&) {
        }
        throw;
    }
    // Recorded before the folder flush, so a failing flush still leaves known matching the file
    // the rename put in place.
    remember(name, DocVersion{stamp, hash});
    io_->syncDir(path.left(path.lastIndexOf(u'/')));
}

void FileStore::removeDocument(const QString& name, const QString& path) {
    // Another hand's version is kept before the delete, and the document becomes known-absent only
    // after the unlink succeeds.
    keepOtherVersion(name, path);
    io_->removeFile(path);
    remember(name, std::nullopt);
}

// A file that is not the version this process last read or wrote is another hand's work:
// its bytes are kept as a document of their own before ours replace it.
void FileStore::keepOtherVersion(const QString& name, const QString& path) {
    const std::optional<FileStamp> onDisk = io_->stat(path);
    // No regular file at the path means nothing to keep.
    if (!onDisk) return;
    // With no known version, any file found is treated as another hand's work and kept.
    std::optional<DocVersion> known;
    {
        std::lock_guard lock(mutex_);
        known = docs_[name].known;
    }
    if (known && known->stamp == *onDisk) return;  // the cheap facts show it unchanged
    const std::optional<QByteArray> theirs = io_->readFile(path);
    if (!theirs) return;
    if (known && known->hash == contentHash(*theirs)) return;  // touched, not changed
    const QString hex = QCryptographicHash::hash(*theirs, QCryptographicHash::Sha1).toHex();
    // The copy is named from the first eight hex digits of the SHA-1 of its bytes, so the same
    // bytes found again map to the same name: document a gets a.conflict- followed by those
    // digits.
    const QString copyPath = docPath(name + ".conflict-" + hex.left(8));
    // A copy of the same bytes kept before may have been taken up and changed since.
    if (!io_->stat(copyPath)) replaceDurably(copyPath, *theirs);
}

// Up to three tries. A try succeeds when the stamps taken before and after the read are equal, and
// a file missing at the read gives none at once. After three unmatched tries the last bytes are
// returned with a default FileStamp rather than a stamp that may belong to other content.
std::optional<FileStore::StampedBytes> FileStore::readStably(const QString& path) {
    // A file replaced while it is read would pair one content with another's stamp.
    for (int attempt = 0; attempt < 3; ++attempt) {
        const std::optional<FileStamp> before = io_->stat(path);
        std::optional<QByteArray> bytes = io_->readFile(path);
        if (!bytes) return std::nullopt;
        const std::optional<FileStamp> after = io_->stat(path);
        if (before && before == after) return StampedBytes{std::move(*bytes), *after};
        if (attempt == 2) return StampedBytes{std::move(*bytes), FileStamp{}};
    }
    return std::nullopt;
}

// Each call moves the generation on and clears the report marks. A scan already reading this file
// then drops its result, and the next scan compares against this version.
void FileStore::remember(const QString& name, std::optional<DocVersion> version) {
    std::lock_guard lock(mutex_);
    DocState& doc = docs_[name];
    doc.known = version;
    ++doc.generation;
    doc.reported.reset();
    doc.reportedGone = false;
}

// Pairs with the increment in deleteDoc. A failure also moves the generation on, so changes found
// before it are refused; success clears lastWriteFailed.
void FileStore::finishDocWork(const QString& name, bool failed) {
    std::lock_guard lock(mutex_);
    DocState& doc = docs_[name];
    --doc.underway;
    doc.lastWriteFailed = failed;
    if (failed) ++doc.generation;
}

// Reports two kinds of change for names under the prefixes: files whose bytes differ from the
// known version, and names with a known version whose file is no longer listed. Each file is read
// outside the lock. The generation taken before the read is checked again after it, and any work
// on the document in between discards the finding.
void FileStore::lookForChanges(const QStringList& prefixes, FolderChanges& found) {
    const auto looked = [&prefixes](const QString& name) {
        return std::any_of(prefixes.begin(), prefixes.end(),
                           [&name](const QString& prefix) { return name.startsWith(prefix); });
    };
    const QString folder = root_ + "/data";
    QSet<QString> present;
    for (const QString& entry : io_->listDir(folder)) {
        if (!entry.endsWith(u".json") || !looked(entry)) continue;
        const QString name = entry.chopped(5);
        const QString path = folder + "/" + entry;
        const std::optional<FileStamp> stamp = io_->stat(path);
        if (!stamp) continue;
        present.insert(name);
        std::uint64_t generation = 0;
        {
            std::lock_guard lock(mutex_);
            const DocState& doc = docs_[name];
            // Skips a file whose stamp matches the known version or the stamp already reported, so
            // a change not yet answered is not reported twice. A continue here leaves the block
            // and releases the lock.
            if (doc.known && doc.known->stamp == *stamp) continue;
            if (doc.reported == stamp) continue;
            generation = doc.generation;
        }
        std::optional<StampedBytes> read = readStably(path);
        if (!read) continue;
        const DocVersion version{read->stamp, contentHash(read->bytes)};
        {
            std::lock_guard lock(mutex_);
            DocState& doc = docs_[name];
            if (doc.generation != generation) continue;  // taken up meanwhile
            // Same bytes under a new stamp: only the stamp is updated, so the next scan skips the
            // file without reading it.
            if (doc.known && doc.known->hash == version.hash) {
                doc.known->stamp = version.stamp;
                continue;
            }
            doc.reported = version.stamp;
        }
        found.documents.push_back({name, std::move(read->bytes), version, generation});
    }
    std::lock_guard lock(mutex_);
    // A document known as present, not yet marked gone, under the prefixes and missing from this
    // listing is reported once, with no bytes and no version.
    for (auto& [name, doc] : docs_) {
        if (!doc.known || doc.reportedGone || present.contains(name) || !looked(name)) continue;
        doc.reportedGone = true;
        found.documents.push_back({name, std::nullopt, std::nullopt, doc.generation});
    }
}

}  // namespace kestrova
