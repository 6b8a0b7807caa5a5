#pragma once

#include <QString>
#include <cstdint>
#include <memory>

namespace kestrova {

// The one-writer lock of a data folder: an exclusive OS lock on root + "/.lock", held while
// this object lives and released by the system when the process ends, however it ends. It
// keeps two programs on one machine apart; it means nothing to another machine that shares
// the folder through a file-syncing tool. On Linux the folder itself is locked too, so that a
// syncing tool that replaces ".lock" with another machine's file does not let a second
// program in.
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
    FolderLock(std::intptr_t handle, std::intptr_t folderHandle)
        : handle_(handle), folderHandle_(folderHandle) {}
    std::intptr_t handle_;
    std::intptr_t folderHandle_;
};

}  // namespace kestrova
