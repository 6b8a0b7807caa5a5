/*
 * Wraps the system file layer so that a test can make chosen calls fail. Each override first
 * passes through maybeFail, which counts the call and, while that kind of call still has failures
 * left for a matching path, throws StoreError instead of forwarding to the real layer. Writes also
 * wait at a hold gate before that check. One mutex guards the counters, the failure settings and
 * the gate.
 */
#include "support/faulty_file_layer.h"

#include <QFile>
#include <cstring>

namespace kestrova::testing {

// Replaces any earlier setting for this kind of call rather than adding to it. shortWrite_ is one
// value for all kinds, so the last call here sets it.
void FaultyFileLayer::failNext(Call call, int error, int count, int shortWriteBytes,
                               const QString& onPathContaining) {
    std::lock_guard lock(mutex_);
    failures_[static_cast<int>(call)] = count;
    errors_[static_cast<int>(call)] = error;
    pathFilters_[static_cast<int>(call)] = onPathContaining;
    shortWrite_ = shortWriteBytes;
}

// Zeroing the counts is enough to stop every failure, because maybeFail checks the count before
// the error or the path filter.
void FaultyFileLayer::clear() {
    std::lock_guard lock(mutex_);
    for (int& f : failures_) f = 0;
    shortWrite_ = -1;
}

int FaultyFileLayer::callCount(Call call) const {
    std::lock_guard lock(mutex_);
    return calls_[static_cast<int>(call)];
}

void FaultyFileLayer::maybeFail(Call call, const QString& path, const QByteArray* partial) {
    int error = 0;
    int shortWrite = -1;
    {
        std::lock_guard lock(mutex_);
        const int i = static_cast<int>(call);
        ++calls_[i];
        // A call whose path lacks the filter text neither fails nor uses up the count; either way
        // it is still counted in calls_.
        if (failures_[i] == 0 || !path.contains(pathFilters_[i])) return;
        --failures_[i];
        error = errors_[i];
        shortWrite = shortWrite_;
    }
    // Reads and other calls pass no content, so only a failing write leaves a short file behind.
    // It truncates the target through QFile directly, bypassing the real layer, and then still
    // throws.
    if (partial && shortWrite >= 0) {
        QFile f(path);
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(partial->left(shortWrite));
    }
    throw StoreError("Injected failure on " + path.toStdString() + ": " + std::strerror(error));
}

void FaultyFileLayer::makeDirs(const QString& path) {
    maybeFail(Call::makeDirs, path);
    real_->makeDirs(path);
}
std::optional<QByteArray> FaultyFileLayer::readFile(const QString& path) {
    maybeFail(Call::readFile, path);
    return real_->readFile(path);
}

void FaultyFileLayer::holdWrites() {
    std::lock_guard lock(mutex_);
    writesHeld_ = true;
}

void FaultyFileLayer::releaseWrites() {
    {
        std::lock_guard lock(mutex_);
        writesHeld_ = false;
    }
    released_.notify_all();
}

// The wait comes before maybeFail, so a held write is neither counted nor failed until
// releaseWrites() runs.
void FaultyFileLayer::writeFileDurably(const QString& path, const QByteArray& bytes) {
    {
        std::unique_lock lock(mutex_);
        released_.wait(lock, [this] { return !writesHeld_; });
    }
    maybeFail(Call::writeFile, path, &bytes);
    real_->writeFileDurably(path, bytes);
}
void FaultyFileLayer::rename(const QString& from, const QString& to) {
    // Matched against the destination path, so a path filter picks renames by where they land.
    maybeFail(Call::rename, to);
    real_->rename(from, to);
}
void FaultyFileLayer::syncDir(const QString& path) {
    maybeFail(Call::syncDir, path);
    real_->syncDir(path);
}
bool FaultyFileLayer::removeFile(const QString& path) {
    maybeFail(Call::removeFile, path);
    return real_->removeFile(path);
}
QStringList FaultyFileLayer::listDir(const QString& path) {
    maybeFail(Call::listDir, path);
    return real_->listDir(path);
}

}  // namespace kestrova::testing
