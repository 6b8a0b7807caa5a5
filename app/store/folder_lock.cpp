/*
 * Takes the one-writer lock of a data folder and releases it when the object is destroyed. On
 * Windows the lock is a ".lock" file opened with no sharing. On other systems it is a non-blocking
 * exclusive flock, first on ".lock" and then on the folder itself. Each path returns null when
 * another process holds the lock and throws StoreError for any other failure.
 */
#include "store/folder_lock.h"

#include <QDir>
#include <QFile>
#include <cerrno>
#include <cstring>

#include "store/store_io.h"

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

namespace kestrova {

#ifndef Q_OS_WIN
namespace {

// Opens the path and takes an exclusive lock on it: the descriptor, or -1 when another
// process holds the lock.
int lockedFile(const QString& path, int flags) {
    // O_CLOEXEC keeps child processes from inheriting the descriptor and, with it, the lock.
    const int fd = ::open(QFile::encodeName(path).constData(), flags | O_CLOEXEC, 0644);
    if (fd < 0)
        throw StoreError("Could not open " + path.toStdString() + ": " + std::strerror(errno));
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // errno is saved before close, which may change it.
        const int err = errno;
        ::close(fd);
        if (err == EWOULDBLOCK) return -1;
        throw StoreError("Could not lock " + path.toStdString() + ": " + std::strerror(err));
    }
    return fd;
}

}  // namespace
#endif

std::unique_ptr<FolderLock> FolderLock::tryAcquire(const QString& root) {
    // The folder is created first, so that ".lock" can be made in a new data folder.
    QDir().mkpath(root);
    const QString path = root + "/.lock";
#ifdef Q_OS_WIN
    HANDLE h =
        CreateFileW(reinterpret_cast<const wchar_t*>(path.utf16()), GENERIC_READ | GENERIC_WRITE, 0,
                    nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_HIDDEN, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        if (GetLastError() == ERROR_SHARING_VIOLATION) return nullptr;
        throw StoreError("Could not open " + path.toStdString());
    }
    // No folder handle is kept on Windows; the destructor closes only handle_ there.
    return std::unique_ptr<FolderLock>(new FolderLock(reinterpret_cast<std::intptr_t>(h), 0));
#else
    const int fd = lockedFile(path, O_RDWR | O_CREAT);
    if (fd < 0) return nullptr;
    int folder = -1;
    try {
        folder = lockedFile(root, O_RDONLY | O_DIRECTORY);
    } catch (const StoreError&) {
        ::close(fd);
        throw;
    }
    // If the folder is held elsewhere, the ".lock" descriptor is closed, so a failed attempt holds
    // nothing.
    if (folder < 0) {
        ::close(fd);
        return nullptr;
    }
    return std::unique_ptr<FolderLock>(new FolderLock(fd, folder));
#endif
}

FolderLock::~FolderLock() {
#ifdef Q_OS_WIN
    CloseHandle(reinterpret_cast<HANDLE>(handle_));
#else
    ::close(static_cast<int>(folderHandle_));
    ::close(static_cast<int>(handle_));
#endif
}

}  // namespace kestrova
