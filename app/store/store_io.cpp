/*
 * Implements FileLayer over the machine's file system: POSIX system calls elsewhere, and Qt plus
 * Win32 calls on Windows, one of the two chosen at compile time. Each operation either completes
 * or throws StoreError; on POSIX the message is built by fail from the call's errno. Absence is
 * returned as an empty optional or false where the interface says so. stat is shared code that
 * turns the system's file facts into a FileStamp, and systemFileLayer hands out one shared
 * instance of the compiled layer.
 */
#include "store/store_io.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>

#ifdef Q_OS_WIN
#include <io.h>
#include <windows.h>
#else
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace kestrova {
namespace {

// Never returns, which lets removeFile end on it without a return value. The message reads, for
// example, "Could not read /x/a.json: " followed by the system's text for the error.
[[noreturn]] void fail(const char* what, const QString& path, int err) {
    throw StoreError(std::string(what) + " " + path.toStdString() + ": " + std::strerror(err));
}

#ifndef Q_OS_WIN
class PosixFileLayer final : public FileLayer {
  public:
    void makeDirs(const QString& path) override {
        if (QFileInfo(path).isDir()) return;
        // mkpath need not set errno, so EACCES is used when errno is zero.
        if (!QDir().mkpath(path)) fail("Could not create folder", path, errno ? errno : EACCES);
    }

    std::optional<QByteArray> readFile(const QString& path) override {
        const QByteArray native = QFile::encodeName(path);
        // O_CLOEXEC keeps the descriptor from being inherited by programs this process starts.
        // Only a missing file counts as absence; any other failure to open throws.
        const int fd = ::open(native.constData(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) {
            if (errno == ENOENT) return std::nullopt;
            fail("Could not read", path, errno);
        }
        struct stat st {};
        if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
            // After a failed fstat, st is still zeroed, so S_ISDIR is false and fstat's errno is
            // reported. A directory is reported as EISDIR.
            const int err = S_ISDIR(st.st_mode) ? EISDIR : errno;
            ::close(fd);
            fail("Could not read", path, err);
        }
        QByteArray bytes;
        // The size from fstat only sizes the buffer. Reading continues to end of file, so a file
        // that grew meanwhile is still read whole.
        bytes.reserve(static_cast<qsizetype>(st.st_size));
        char buffer[1 << 16];
        for (;;) {
            const ssize_t n = ::read(fd, buffer, sizeof buffer);
            if (n < 0) {
                // A read cut short by a signal is retried, not treated as a failure.
                if (errno == EINTR) continue;
                const int err = errno;
                ::close(fd);
                fail("Could not read", path, err);
            }
            if (n == 0) break;
            bytes.append(buffer, n);
        }
        ::close(fd);
        return bytes;
    }

    void writeFileDurably(const QString& path, const QByteArray& bytes) override {
        const QByteArray native = QFile::encodeName(path);
        // Mode 0644 applies only when the file is created, and the process umask may narrow it.
        const int fd = ::open(native.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd < 0) fail("Could not write", path, errno);
        const char* data = bytes.constData();
        qsizetype left = bytes.size();
        // write may take fewer bytes than asked, so the loop advances by what each call took until
        // none are left.
        while (left > 0) {
            const ssize_t n = ::write(fd, data, static_cast<size_t>(left));
            if (n < 0) {
                if (errno == EINTR) continue;
                const int err = errno;
                ::close(fd);
                fail("Could not write", path, err);
            }
            data += n;
            left -= n;
        }
        // fsync runs before close so the bytes reach the disk before the caller renames this file
        // into place. An error from close is reported as well.
        if (::fsync(fd) != 0) {
            const int err = errno;
            ::close(fd);
            fail("Could not write", path, err);
        }
        if (::close(fd) != 0) fail("Could not write", path, errno);
    }

    void rename(const QString& from, const QString& to) override {
        // POSIX rename replaces an existing target in one step.
        if (::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0)
            fail("Could not replace", to, errno);
    }

    void syncDir(const QString& path) override {
        const int fd =
            ::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0) fail("Could not flush folder", path, errno);
        const int rc = ::fsync(fd);
        // errno is saved before close, which may change it. EINVAL is ignored because some file
        // systems do not support fsync on a folder.
        const int err = errno;
        ::close(fd);
        if (rc != 0 && err != EINVAL) fail("Could not flush folder", path, err);
    }

    bool removeFile(const QString& path) override {
        if (::unlink(QFile::encodeName(path).constData()) == 0) return true;
        if (errno == ENOENT) return false;
        fail("Could not delete", path, errno);
    }

    QStringList listDir(const QString& path) override {
        DIR* dir = ::opendir(QFile::encodeName(path).constData());
        if (!dir) fail("Could not list", path, errno);
        QStringList names;
        // readdir returns null both at the end and on error, and only errno tells the two apart,
        // so errno is cleared before each call.
        errno = 0;
        while (const dirent* entry = ::readdir(dir)) {
            const char* name = entry->d_name;
            if (std::strcmp(name, ".") != 0 && std::strcmp(name, "..") != 0)
                names.append(QFile::decodeName(name));
            errno = 0;
        }
        const int err = errno;
        ::closedir(dir);
        if (err != 0) fail("Could not list", path, err);
        return names;
    }

    bool isFile(const QString& path) override { return QFileInfo(path).isFile(); }
};
#else
// Windows: Qt for reading and listing, the Win32 calls for a flushed write and a replacing rename.
class WindowsFileLayer final : public FileLayer {
  public:
    void makeDirs(const QString& path) override {
        if (QFileInfo(path).isDir()) return;
        if (!QDir().mkpath(path)) fail("Could not create folder", path, EACCES);
    }
    std::optional<QByteArray> readFile(const QString& path) override {
        QFile file(path);
        if (!file.exists()) return std::nullopt;
        if (!file.open(QIODevice::ReadOnly))
            throw StoreError("Could not read " + path.toStdString() + ": " +
                             file.errorString().toStdString());
        return file.readAll();
    }
    void writeFileDurably(const QString& path, const QByteArray& bytes) override {
        QFile file(path);
        // flush empties Qt's buffer into the file. FlushFileBuffers then pushes the system's cache
        // to disk, through the Win32 handle behind the C runtime descriptor that QFile::handle
        // returns.
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            file.write(bytes) != bytes.size() || !file.flush() ||
            !FlushFileBuffers(reinterpret_cast<HANDLE>(_get_osfhandle(file.handle()))))
            throw StoreError("Could not write " + path.toStdString() + ": " +
                             file.errorString().toStdString());
    }
    void rename(const QString& from, const QString& to) override {
        // QString's UTF-16 data is passed as wide characters, which are 16-bit on Windows.
        // MOVEFILE_REPLACE_EXISTING lets the rename overwrite the target.
        if (!MoveFileExW(reinterpret_cast<const wchar_t*>(from.utf16()),
                         reinterpret_cast<const wchar_t*>(to.utf16()),
                         MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
            throw StoreError("Could not replace " + to.toStdString());
    }
    void syncDir(const QString&) override {}  // MOVEFILE_WRITE_THROUGH covers it
    bool removeFile(const QString& path) override {
        QFile file(path);
        if (!file.exists()) return false;
        if (!file.remove())
            throw StoreError("Could not delete " + path.toStdString() + ": " +
                             file.errorString().toStdString());
        return true;
    }
    QStringList listDir(const QString& path) override {
        QDir dir(path);
        if (!dir.exists()) throw StoreError("Could not list " + path.toStdString());
        // Hidden and system entries are included, and the list is left unsorted, like the POSIX
        // listing, which returns every entry except . and .. in the system's order.
        return dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                             QDir::Unsorted);
    }
    bool isFile(const QString& path) override { return QFileInfo(path).isFile(); }
};
#endif

}  // namespace

std::optional<FileStamp> FileLayer::stat(const QString& path) {
#ifdef Q_OS_WIN
    const QFileInfo info(path);
    if (!info.isFile()) return std::nullopt;
    // Times come in milliseconds and are scaled to nanoseconds, so 1500 ms becomes 1'500'000'000
    // ns. There is no inode here, so fileId is 0.
    return FileStamp{info.size(), info.lastModified().toMSecsSinceEpoch() * 1'000'000, 0};
#else
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) {
        // ENOTDIR arises when part of the path is a file. Like a missing file it means no stamp,
        // while any other failure throws.
        if (errno == ENOENT || errno == ENOTDIR) return std::nullopt;
        fail("Could not look at", path, errno);
    }
    // A folder or any other non-regular entry also yields no stamp.
    if (!S_ISREG(st.st_mode)) return std::nullopt;
    // Seconds and nanoseconds are combined: 2 s and 5 ns give 2'000'000'005.
    return FileStamp{static_cast<qint64>(st.st_size),
                     static_cast<qint64>(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec,
                     static_cast<quint64>(st.st_ino)};
#endif
}

// One instance per process, made on the first call (a function-local static, so thread-safe) and
// shared by every caller.
std::shared_ptr<FileLayer> systemFileLayer() {
#ifdef Q_OS_WIN
    static const auto layer = std::make_shared<WindowsFileLayer>();
#else
    static const auto layer = std::make_shared<PosixFileLayer>();
#endif
    return layer;
}

}  // namespace kestrova
