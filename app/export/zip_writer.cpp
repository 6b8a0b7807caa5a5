#include "export/zip_writer.h"

#include <zip.h>

#include <QCoreApplication>
#include <QFile>
#include <QThreadPool>
#include <cerrno>
#include <memory>

namespace kestrova {
namespace {

constexpr zip_uint32_t kRegularFile0644 = 0100644;

// A zip source over a file of the disk: opened when libzip starts to compress the entry,
// read a piece at a time, closed when it is done, so no more than libzip's buffers are held.
class FileSource {
  public:
    explicit FileSource(QString path, std::time_t modified)
        : file_(std::move(path)), modified_(modified) {
        zip_error_init(&error_);
    }
    ~FileSource() { zip_error_fini(&error_); }

    static zip_int64_t callback(void* state, void* data, zip_uint64_t length,
                                zip_source_cmd_t command) {
        auto* self = static_cast<FileSource*>(state);
        switch (command) {
            case ZIP_SOURCE_OPEN:
                if (!self->file_.open(QIODevice::ReadOnly)) return self->failed();
                return 0;
            case ZIP_SOURCE_READ: {
                const qint64 n =
                    self->file_.read(static_cast<char*>(data), static_cast<qint64>(length));
                return n < 0 ? self->failed() : n;
            }
            case ZIP_SOURCE_CLOSE:
                self->file_.close();
                return 0;
            case ZIP_SOURCE_STAT: {
                auto* st = ZIP_SOURCE_GET_ARGS(zip_stat_t, data, length, &self->error_);
                if (!st) return -1;
                zip_stat_init(st);
                const qint64 size = self->file_.size();
                if (size >= 0) {
                    st->size = static_cast<zip_uint64_t>(size);
                    st->valid |= ZIP_STAT_SIZE;
                }
                st->mtime = self->modified_;
                st->valid |= ZIP_STAT_MTIME;
                return sizeof(zip_stat_t);
            }
            case ZIP_SOURCE_ERROR:
                return zip_error_to_data(&self->error_, data, length);
            case ZIP_SOURCE_FREE:
                delete self;
                return 0;
            case ZIP_SOURCE_SUPPORTS:
                return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ,
                                                      ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT,
                                                      ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, -1);
            default:
                zip_error_set(&self->error_, ZIP_ER_OPNOTSUPP, 0);
                return -1;
        }
    }

  private:
    zip_int64_t failed() {
        zip_error_set(&error_, ZIP_ER_READ, errno);
        return -1;
    }

    QFile file_;
    std::time_t modified_;
    zip_error_t error_;
};

}  // namespace

QByteArray zipFileName(const QString& path) {
#ifdef Q_OS_WIN
    return path.toUtf8();  // libzip takes UTF-8 names on Windows
#else
    return QFile::encodeName(path);
#endif
}

void useZipLibrary() {
    static const bool registered = [] {
        qAddPostRoutine([] { QThreadPool::globalInstance()->waitForDone(); });
        return true;
    }();
    (void)registered;
}

ZipWriter::ZipWriter(const QString& path) : path_(path) {
    useZipLibrary();
    int code = 0;
    archive_ = zip_open(zipFileName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!archive_) {
        zip_error_t error;
        zip_error_init_with_code(&error, code);
        const QString reason = QString::fromUtf8(zip_error_strerror(&error));
        zip_error_fini(&error);
        throw ZipWriteError(("Could not create " + path + ": " + reason).toStdString());
    }
}

ZipWriter::~ZipWriter() {
    if (archive_) zip_discard(archive_);
}

void ZipWriter::addBytes(const QString& name, const QByteArray& bytes,
                         const EntryOptions& options) {
    zip_source_t* source =
        zip_source_buffer(archive_, bytes.constData(), static_cast<zip_uint64_t>(bytes.size()), 0);
    if (!source) fail("Could not add " + name);
    addSource(name, source, options);
}

void ZipWriter::addFile(const QString& name, const QString& filePath, const EntryOptions& options) {
    auto* state = new FileSource(filePath, options.modified);
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_function_create(&FileSource::callback, state, &error);
    zip_error_fini(&error);
    if (!source) {
        delete state;
        fail("Could not add " + name);
    }
    addSource(name, source, options);
}

void ZipWriter::addSource(const QString& name, zip_source_t* source, const EntryOptions& options) {
    const QByteArray utf8 = name.toUtf8();
    const zip_int64_t index =
        zip_file_add(archive_, utf8.constData(), source, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
    if (index < 0) {
        zip_source_free(source);
        fail("Could not add " + name);
    }
    const auto at = static_cast<zip_uint64_t>(index);
    if (zip_set_file_compression(archive_, at, ZIP_CM_DEFLATE,
                                 static_cast<zip_uint32_t>(options.level)) < 0 ||
        zip_file_set_external_attributes(archive_, at, 0, ZIP_OPSYS_UNIX, kRegularFile0644 << 16) <
            0 ||
        zip_file_set_mtime(archive_, at, options.modified, 0) < 0)
        fail("Could not add " + name);
}

void ZipWriter::commit() {
    if (zip_close(archive_) < 0) fail("Could not write " + path_);
    archive_ = nullptr;
}

void ZipWriter::fail(const QString& what) {
    throw ZipWriteError((what + ": " + QString::fromUtf8(zip_strerror(archive_))).toStdString());
}

}  // namespace kestrova
