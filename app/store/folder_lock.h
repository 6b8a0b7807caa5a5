#pragma once

#include <QString>
#include <memory>

namespace kestrova {

// The one-writer lock of a data folder: an exclusive OS lock on root + "/.lock", held while
// this object lives and released by the system when the process ends, however it ends.
class FolderLock {
  public:
    static constexpr const char* kHeldElsewhere = "Kestrova is already open with this data folder.";

    // Takes the lock, or none when another process holds it. StoreError when the lock file
    // cannot be opened.
    static std::unique_ptr<FolderLock> tryAcquire(const QString& root);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

  private:
    explicit FolderLock(std::intptr_t handle) : handle_(handle) {}
    std::intptr_t handle_;
};

}  // namespace kestrova
