/*
 * Shared helpers for the export tests. StateFixture gives each test an application state loaded
 * with the built-in templates over its own temporary folder, and lets the test write photo files
 * and list what landed in the photos and data folders. readZip opens an archive with libzip and
 * reports each entry's name, bytes, compression, Unix mode and time, while writeZip builds
 * archives through the project's ZipWriter.
 */
#include "export_fixture.h"

#include <zip.h>

#include <QDir>
#include <QFile>

#include "models/futures.h"
#include "export/zip_writer.h"
#include "models/ids.h"
#include "templates/templates.h"

namespace kestrova::testing {

// Loading in the constructor means store and state are ready before each test body runs.
StateFixture::StateFixture() {
    reload();
}

// The old store's pending writes are awaited before the folder is read again, so the new load sees
// them. The old state is released before the new store and state are made, so two states never
// share the folder. io lets a test load through another file layer.
void StateFixture::reload(std::shared_ptr<FileLayer> io) {
    if (store) await(store->whenIdle());
    state.reset();
    store = std::make_shared<FileStore>(dir.path(), std::move(io));
    state = AppState::load(store, builtInTemplates());
}

// The bytes are written and awaited under a fresh file id before the photo is appended to the
// structure. The project itself is not saved; callers that need it on disk must save it.
Photo& StateFixture::addPhotoFile(Structure& structure, const QByteArray& bytes,
                                  std::optional<QString> recordId, std::optional<QString> blockId) {
    Photo photo;
    photo.fileId = newId();
    photo.recordId = std::move(recordId);
    photo.blockId = std::move(blockId);
    await(state->putPhotoFile(*photo.fileId, bytes));
    return structure.photos.append(std::move(photo));
}

// Only plain files, sorted by name, so lists taken before and after a change compare directly.
QStringList StateFixture::photoFilesOnDisk() const {
    return QDir(dir.path() + "/photos").entryList(QDir::Files, QDir::Name);
}

QStringList StateFixture::documentsOnDisk() const {
    return QDir(dir.path() + "/data").entryList(QDir::Files, QDir::Name);
}

// A file that is not a zip adds a non-fatal test failure and yields no entries, so the test
// carries on. Entries come back in archive order, with the raw name read as UTF-8 and the whole
// content read into a buffer sized from the entry's stat.
std::vector<ZipEntry> readZip(const QString& path) {
    int code = 0;
    zip_t* archive = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &code);
    if (!archive) {
        ADD_FAILURE() << "not a zip: " << path.toStdString();
        return {};
    }
    std::vector<ZipEntry> entries;
    const zip_int64_t n = zip_get_num_entries(archive, 0);
    for (zip_int64_t i = 0; i < n; ++i) {
        const auto index = static_cast<zip_uint64_t>(i);
        ZipEntry e;
        zip_stat_t st;
        zip_stat_index(archive, index, ZIP_FL_ENC_RAW, &st);
        e.name = QString::fromUtf8(st.name);
        e.method = st.comp_method;
        e.mtime = st.mtime;
        zip_uint8_t system = 0;
        zip_uint32_t attributes = 0;
        zip_file_get_external_attributes(archive, index, 0, &system, &attributes);
        // unixAttributes is true only when the entry was made on a Unix system.
        e.unixAttributes = system == ZIP_OPSYS_UNIX;
        // The Unix mode sits in the top 16 bits. For example, attributes 0x81A40000 shift to
        // 0x81A4, which is 0100644: a regular file, rw-r--r--.
        e.mode = attributes >> 16;
        zip_file_t* file = zip_fopen_index(archive, index, 0);
        e.bytes.resize(static_cast<qsizetype>(st.size));
        zip_fread(file, e.bytes.data(), st.size);
        zip_fclose(file);
        entries.push_back(std::move(e));
    }
    // The archive was opened read-only, so it is closed without writing anything.
    zip_discard(archive);
    return entries;
}

// The names come back in archive order, which the tests compare as a list.
QStringList entryNames(const std::vector<ZipEntry>& entries) {
    QStringList names;
    for (const ZipEntry& e : entries) names << e.name;
    return names;
}

void writeZip(const QString& path, const std::vector<std::pair<QString, QByteArray>>& entries) {
    ZipWriter zip(path);
    // Every entry is stamped with the current time. Nothing is written as an archive until commit.
    for (const auto& [name, bytes] : entries) zip.addBytes(name, bytes, {std::time(nullptr), 0});
    zip.commit();
}

}  // namespace kestrova::testing
