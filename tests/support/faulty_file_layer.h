#pragma once

#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <memory>
#include <mutex>

#include "store/store_io.h"

namespace kestrova::testing {

// The system's file layer with calls that can be made to fail, for fault tests.
class FaultyFileLayer final : public FileLayer {
  public:
    enum class Call { makeDirs, readFile, writeFile, rename, syncDir, removeFile, listDir };

    // The next `count` calls of this kind fail with errno `error`. A failing write first writes
    // `shortWriteBytes` bytes of its content when that is not negative (a short write). With
    // `onPathContaining`, only calls on a path that holds that text fail and use up the count.
    void failNext(Call call, int error = ENOSPC, int count = 1, int shortWriteBytes = -1,
                  const QString& onPathContaining = {});
    void clear();
    // Document and photo writes wait until releaseWrites(), so that a test can act while a
    // save is still on its way to the disk.
    void holdWrites();
    void releaseWrites();
    int callCount(Call call) const;

    void makeDirs(const QString& path) override;
    std::optional<QByteArray> readFile(const QString& path) override;
    void writeFileDurably(const QString& path, const QByteArray& bytes) override;
    void rename(const QString& from, const QString& to) override;
    void syncDir(const QString& path) override;
    bool removeFile(const QString& path) override;
    QStringList listDir(const QString& path) override;
    bool isFile(const QString& path) override { return real_->isFile(path); }

  private:
    // Counts the call; raises StoreError when it is set to fail.
    void maybeFail(Call call, const QString& path, const QByteArray* partial = nullptr);

    static constexpr int kCalls = 7;
    const std::shared_ptr<FileLayer> real_ = systemFileLayer();
    mutable std::mutex mutex_;
    std::condition_variable released_;
    bool writesHeld_ = false;
    int failures_[kCalls] = {};
    int errors_[kCalls] = {};
    int shortWrite_ = -1;
    QString pathFilters_[kCalls];
    int calls_[kCalls] = {};
};

}  // namespace kestrova::testing
