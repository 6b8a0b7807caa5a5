/*
 * Feeds the importer damaged, foreign, oversized and hostile zips, and checks what it refuses and
 * what it leaves behind. Most tests take a Snapshot before the import and compare it after, so a
 * refusal must undo anything it had begun. The Snapshot holds the project and template counts and
 * the documents and photo files on disk. importError runs one import and sorts its failure by
 * exception type. MidImportTest exports a real three-photo job with a custom template, then
 * forgets it with forgetTheJob, so the same zip can be imported again, with or without damage or a
 * failing file layer.
 */
#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>
#include <QtEndian>

#include "export/export_zip.h"
#include "export/import_zip.h"
#include "export/zip_writer.h"
#include "export_fixture.h"
#include "models/futures.h"
#include "models/ids.h"
#include "support/faulty_file_layer.h"
#include "support/forwarding_file_layer.h"
#include "support/printers.h"

namespace kestrova {
namespace {

using testing::readAll;
using testing::TempDir;
using testing::writeAll;
using testing::writeZip;

// Builds a project.json text with the expected format marker and version, splicing in the three
// fragments unescaped; each fragment must be valid JSON for the result to be.
QByteArray envelopeWith(const char* projectJson, const char* photoFiles = "{}",
                        const char* templates = "[]") {
    return QByteArray(R"({"format": "kestrova-export", "formatVersion": 1, "project": )") +
           projectJson + R"(, "templates": )" + templates + R"(, "photoFiles": )" + photoFiles +
           "}";
}

// What a failed import must leave unchanged.
struct Snapshot {
    std::size_t projects = 0;
    std::size_t templates = 0;
    QStringList documents;
    QStringList photos;
    bool operator==(const Snapshot&) const = default;
};

class ImportTest : public testing::StateFixture {
  protected:
    Snapshot snapshot() {
        // Waiting for the store to go idle lets queued writes reach the disk before the files are
        // listed.
        await(store->whenIdle());
        return {state->projects().size(), state->allTemplates().size(), documentsOnDisk(),
                photoFilesOnDisk()};
    }

    // Imports and returns the error's type and text; fails the test when the import succeeds.
    std::pair<std::string, QString> importError(const QString& path) {
        try {
            await(importZip(*state, path));
        } catch (const ImportError& e) {
            return {"ImportError", e.message()};
        } catch (const DocumentError& e) {
            return {"DocumentError", QString::fromUtf8(e.what())};
        } catch (const std::exception& e) {
            // Any other std::exception, such as a store failure, is reported as "other" with its
            // what() text.
            return {"other", QString::fromUtf8(e.what())};
        }
        ADD_FAILURE() << "imported " << path.toStdString();
        // The empty pair then fails whatever the caller compares it with.
        return {};
    }

    QString file(const QString& name) const { return zips.file(name); }

    TempDir zips;
};

const QString kNotAZip = "That file is not a zip.";
const QString kNoEnvelope = "No project.json in this zip. Is it an export from this app?";
const QString kNotOurs = "This project.json was not made by this app.";

TEST_F(ImportTest, RefusedFilesChangeNothing) {
    // A real export to cut short.
    Project job;
    job.name = "Cut";
    await(exportZip(*state, job, file("whole.zip")));
    const QByteArray whole = readAll(file("whole.zip"));
    // Keeps the first half of a real export, so it starts like a zip but its end records are
    // missing.
    writeAll(file("truncated.zip"), whole.left(whole.size() / 2));
    writeAll(file("text.zip"), "just some text, not an archive\n");
    writeAll(file("empty.zip"), "");
    // Neither entry is exactly J/project.json: here the name is longer, and in folder.zip it is a
    // directory entry.
    writeZip(file("none.zip"), {{"J/summary.md", "x"}, {"J/project.json.bak", "{}"}});
    writeZip(file("folder.zip"), {{"J/project.json/", ""}, {"J/notes.txt", "x"}});

    const struct {
        const char* name;
        QByteArray envelope;  // a zip holding "J/project.json" with this text, when not empty
        const char* type;
        QString message;
    } cases[] = {
        {"truncated.zip", {}, "ImportError", kNotAZip},
        {"text.zip", {}, "ImportError", kNotAZip},
        {"empty.zip", {}, "ImportError", kNotAZip},
        {"none.zip", {}, "ImportError", kNoEnvelope},
        {"folder.zip", {}, "ImportError", kNoEnvelope},
        {"other-format.zip", R"({"format": "other-app", "project": {}})", "ImportError", kNotOurs},
        {"no-format.zip", R"({"project": {}})", "ImportError", kNotOurs},
        {"number-format.zip", R"({"format": 1, "project": {}})", "ImportError", kNotOurs},
        {"not-json.zip", "{\"format\": \"kestrova-export\",", "DocumentError", {}},
        {"not-utf8.zip",
         "{\"format\": \"kestrova-export\", \"project\": {\"name\": \"\xff\"}}",
         "DocumentError",
         {}},
        {"array.zip", "[]", "DocumentError", {}},
        {"empty-envelope.zip", " ", "DocumentError", {}},
        {"templates-object.zip", envelopeWith("{}", "{}", "{}"), "DocumentError", {}},
        {"template-not-object.zip", envelopeWith("{}", "{}", "[1]"), "DocumentError", {}},
        {"template-mistyped.zip",
         envelopeWith("{}", "{}", R"([{"name": 5}])"),
         "DocumentError",
         {}},
        {"project-missing.zip", R"({"format": "kestrova-export"})", "DocumentError", {}},
        {"project-array.zip", envelopeWith("[]"), "DocumentError", {}},
        {"project-mistyped.zip", envelopeWith(R"({"name": 5})"), "DocumentError", {}},
        {"photo-files-array.zip", envelopeWith("{}", "[]"), "DocumentError", {}},
    };
    const Snapshot before = snapshot();
    for (const auto& c : cases) {
        // Cases with an envelope get their zip written here, and the others were written above;
        // that is why the blank-envelope case holds a single space rather than nothing.
        if (!c.envelope.isEmpty()) writeZip(file(c.name), {{"J/project.json", c.envelope}});
        const auto [type, message] = importError(file(c.name));
        EXPECT_EQ(type, c.type) << c.name << ": " << message.toStdString();
        // DocumentError texts are not compared, only their type.
        if (!c.message.isEmpty()) {
            EXPECT_EQ(message, c.message) << c.name;
        }
        // Each refusal must leave counts and files as they were before the first case.
        EXPECT_EQ(snapshot(), before) << c.name;
    }
}

TEST_F(ImportTest, PhotoIdsAndPathsThatLeaveTheirFolderAreRefused) {
    const QString good = newId();
    const QString project = QString(R"({"id": "p1", "areas": [{"structures": [{"photos": [
        {"id": "ok", "fileId": "%1"},
        {"id": "up", "fileId": "../../escaped"},
        {"id": "deep", "fileId": "sub/dir"},
        {"id": "drive", "fileId": "C:evil"},
        {"id": "nul", "fileId": "a\u0000b"},
        {"id": "dotdot", "fileId": ".."},
        {"id": "p-up", "fileId": "f-up"},
        {"id": "p-abs", "fileId": "f-abs"},
        {"id": "p-back", "fileId": "f-back"},
        {"id": "p-nul", "fileId": "f-nul"},
        {"id": "p-drive", "fileId": "f-drive"}]}]}]})")
                                .arg(good);
    // Keys are photo ids, and values are paths inside the zip relative to the job folder "J/".
    const char* photoFiles = R"({"ok": "photos/ok.jpg", "up": "photos/ok.jpg",
        "deep": "photos/ok.jpg", "drive": "photos/ok.jpg", "nul": "photos/ok.jpg",
        "dotdot": "photos/ok.jpg", "p-up": "../outside.jpg", "p-abs": "/abs.jpg",
        "p-back": "photos\\ok.jpg", "p-nul": "photos/ok.jpg\u0000x", "p-drive": "C:/ok.jpg"})";
    // Every path named exists as an entry, so only the checks keep them out.
    writeZip(file("hostile.zip"),
             {{"J/project.json", envelopeWith(project.toUtf8().constData(), photoFiles)},
              {"J/photos/ok.jpg", "good bytes"},
              {"J/../outside.jpg", "outside"},
              {"/abs.jpg", "abs"},
              {"J/photos\\ok.jpg", "back"},
              {"J/C:/ok.jpg", "drive"}});

    Project* imported = await(importZip(*state, file("hostile.zip")));
    const OwnedList<Photo>& photos = imported->structures()[0]->photos;
    ASSERT_EQ(photos.size(), 11u);
    EXPECT_EQ(photos[0].fileId, good);
    EXPECT_EQ(await(state->photoBytes(photos[0])), QByteArray("good bytes"));
    // Photos 1 to 5 (up, deep, drive, nul, dotdot) must come in without a file id.
    for (std::size_t i = 1; i <= 5; ++i)
        EXPECT_FALSE(photos[i].fileId) << photos[i].id.toStdString();  // no file can be named so
    // Photos 6 to 10 keep a file id, yet no bytes are read for them because their paths are
    // refused.
    for (std::size_t i = 6; i < 11; ++i) {
        ASSERT_TRUE(photos[i].fileId) << photos[i].id.toStdString();
        EXPECT_EQ(await(state->photoBytes(photos[i])), QByteArray()) << photos[i].id.toStdString();
    }

    // Nothing was written anywhere but the project document and the one good photo.
    await(store->whenIdle());
    QStringList everything;
    // Lists every file under the data folder, hidden ones included, relative to it.
    QDirIterator it(dir.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) everything << QDir(dir.path()).relativeFilePath(it.next());
    everything.sort();
    EXPECT_EQ(everything, QStringList({"data/project_p1.json", "photos/" + good + ".jpg"}));
    EXPECT_TRUE(QDir(zips.path()).entryList(QDir::Files).contains("hostile.zip"));
    // "../../escaped" resolved from the photo folder would land beside the data folder, so no
    // escaped.jpg may appear there.
    EXPECT_FALSE(QFile::exists(QFileInfo(dir.path()).dir().filePath("escaped.jpg")));
}

// Overwrites the uncompressed size of an entry in its local and central headers.
void patchSize(QByteArray& zip, const QByteArray& name, quint32 size) {
    // Walks each local file header by its signature. The name starts after the 30 fixed header
    // bytes, and the uncompressed size is the 32-bit little-endian field at offset 22.
    for (qsizetype at = zip.indexOf("PK\x03\x04"); at >= 0;
         at = zip.indexOf("PK\x03\x04", at + 4)) {
        if (zip.mid(at + 30, name.size()) == name) qToLittleEndian(size, zip.data() + at + 22);
    }
    // Does the same for central directory headers, whose name starts at offset 46 and whose
    // uncompressed size is at offset 24.
    for (qsizetype at = zip.indexOf("PK\x01\x02"); at >= 0;
         at = zip.indexOf("PK\x01\x02", at + 4)) {
        if (zip.mid(at + 46, name.size()) == name) qToLittleEndian(size, zip.data() + at + 24);
    }
}

TEST_F(ImportTest, EntriesThatInflateBeyondTheLimitsAreRefused) {
    // Spaces followed by "{}" make valid JSON one byte over the envelope limit, so only its size
    // can refuse it.
    const QByteArray hugeEnvelope = QByteArray(int(kMaxEnvelopeBytes) + 1, ' ') + "{}";
    writeZip(file("big-envelope.zip"), {{"J/project.json", hugeEnvelope}});

    // Zero bytes deflate well, so the zip stays under 1 MiB although the photo inflates past the
    // photo limit.
    const QByteArray photoBomb(int(kMaxPhotoBytes) + 1, '\0');
    writeZip(file("big-photo.zip"),
             {{"J/project.json", envelopeWith(R"({"areas": [{"structures": [{"photos": [
                   {"id": "a", "fileId": "file-a"}]}]}]})",
                                              R"({"a": "photos/a.jpg"})")},
              {"J/photos/a.jpg", photoBomb}});
    EXPECT_LT(QFileInfo(file("big-photo.zip")).size(), 1 << 20);

    // Headers that understate the size: the bytes really inflated count.
    QByteArray lying = readAll(file("big-envelope.zip"));
    // The headers now claim 100 bytes, yet the same refusal is expected, so the bytes actually
    // inflated must be counted rather than the header's figure.
    patchSize(lying, "J/project.json", 100);
    writeAll(file("lying-envelope.zip"), lying);
    lying = readAll(file("big-photo.zip"));
    patchSize(lying, "J/photos/a.jpg", 100);
    writeAll(file("lying-photo.zip"), lying);

    const Snapshot before = snapshot();
    for (const char* name : {"big-envelope.zip", "lying-envelope.zip"}) {
        const auto [type, message] = importError(file(name));
        EXPECT_EQ(message,
                  "The project.json in this zip is larger than 64 MiB, too large to import.")
            << name;
        EXPECT_EQ(snapshot(), before) << name;
    }
    for (const char* name : {"big-photo.zip", "lying-photo.zip"}) {
        const auto [type, message] = importError(file(name));
        EXPECT_EQ(message, "A photo in this zip is larger than 256 MiB, too large to import.")
            << name;
        EXPECT_EQ(snapshot(), before) << name;
    }
}

TEST_F(ImportTest, ADirectoryOfTooManyEntriesIsRefusedBeforeItIsRead) {
    // Just the end records of a zip whose directory announces ten million entries.
    QByteArray zip(56 + 20 + 22, '\0');
    char* z64 = zip.data();
    // In the zip64 end record, offset 4 holds the size of the rest of the record, and offsets 24
    // and 32 hold the entry counts on this disk and in total.
    qToLittleEndian<quint32>(0x06064b50, z64);
    qToLittleEndian<quint64>(44, z64 + 4);
    qToLittleEndian<quint64>(10'000'000, z64 + 24);
    qToLittleEndian<quint64>(10'000'000, z64 + 32);
    char* locator = z64 + 56;
    // The locator places the zip64 record at offset 0 and gives one disk in total.
    qToLittleEndian<quint32>(0x07064b50, locator);
    qToLittleEndian<quint64>(0, locator + 8);
    qToLittleEndian<quint32>(1, locator + 16);
    char* end = locator + 20;
    qToLittleEndian<quint32>(0x06054b50, end);
    // The classic end record's counts, size and offset are set to their maximum values, which send
    // a reader to the zip64 record.
    qToLittleEndian<quint16>(0xffff, end + 8);
    qToLittleEndian<quint16>(0xffff, end + 10);
    qToLittleEndian<quint32>(0xffffffff, end + 12);
    qToLittleEndian<quint32>(0xffffffff, end + 16);
    writeAll(file("many.zip"), zip);

    const Snapshot before = snapshot();
    const auto [type, message] = importError(file("many.zip"));
    EXPECT_EQ(message,
              "This zip holds more than 100000 files, too many for an export from this app.");
    // The file has no entries to read, so the refusal can only come from the announced count.
    EXPECT_EQ(snapshot(), before);
}

// A job with three photos whose second entry is damaged in the zip.
class MidImportTest : public ImportTest {
  protected:
    void SetUp() override {
        auto job = std::make_unique<Project>();
        job->name = "Half done";
        Structure& s = job->areas.append(Area{}).structures.append(Structure{});
        s.name = "S";
        for (char c : {'x', 'y', 'z'}) {
            QByteArray bytes(50000, c);
            // Every third byte is set from its position, so the photo bytes are not a single
            // repeated value.
            for (int i = 0; i < bytes.size(); i += 3) bytes[i] = char(i % 251);
            addPhotoFile(s, bytes);
        }
        TestTemplate custom;
        custom.id = "custom_9";
        custom.name = "Brought along";
        // The template is merged into the state and named by a record, so the exported zip carries
        // it.
        await(state->mergeTemplates({custom}));
        s.records.append(TestRecord{}).templateId = "custom_9";
        // The pointer is taken before the move; the state owns the project afterwards.
        project = job.get();
        await(state->addProject(std::move(job)));
        await(exportZip(*state, *project, file("job.zip")));
    }

    // The same folder again without the exported project and the template, as on another
    // machine (the zip still holds them).
    void forgetTheJob() {
        await(state->deleteProject(*project));
        // Emptying templates.json and reloading makes the state read the folder again without the
        // custom template.
        writeAll(dir.path() + "/data/templates.json", "[]");
        reload();
    }

    Project* project = nullptr;
};

TEST_F(MidImportTest, ADamagedPhotoEntryLeavesNoHalfAddedProject) {
    QByteArray zip = readAll(file("job.zip"));
    const QByteArray name = "Half done/photos/Untitled/S/02 General.jpg";
    // indexOf finds the name in the local header first, because local headers come before the
    // central directory.
    qsizetype at = zip.indexOf(name);
    ASSERT_GT(at, 30);
    // The two bytes before the name hold the local header's extra field length. Skipping the name
    // and the extra field puts at on the first data byte.
    at += name.size() + qFromLittleEndian<quint16>(zip.constData() + at - 2);  // extra field
    // Flipping 300 bytes, starting 100 bytes into the data, spoils the compressed stream while
    // every header stays intact.
    for (int i = 100; i < 400; ++i) zip[at + i] = char(zip[at + i] ^ 0x5a);
    writeAll(file("damaged.zip"), zip);
    forgetTheJob();

    const Snapshot before = snapshot();
    const auto [type, message] = importError(file("damaged.zip"));
    EXPECT_EQ(message, kNotAZip);
    EXPECT_EQ(snapshot(), before);  // the first photo was written and is gone again
    // The template carried by the zip must not stay merged either.
    EXPECT_EQ(state->templates().value("custom_9"), nullptr);
}

// A file layer that fails to write project documents, as a full disk would.
class NoProjectWrites final : public testing::ForwardingFileLayer {
  public:
    void writeFileDurably(const QString& path, const QByteArray& bytes) override {
        // Only project documents fail; every other durable write goes on to the real layer.
        if (path.contains("/data/project_")) throw StoreError("No space left on device");
        real_->writeFileDurably(path, bytes);
    }
};

TEST_F(MidImportTest, AFailingSaveOfTheProjectTakesItOutAgain) {
    forgetTheJob();
    reload(std::make_shared<NoProjectWrites>());
    const Snapshot before = snapshot();
    const auto [type, message] = importError(file("job.zip"));
    // The StoreError is expected to reach importError's std::exception branch.
    EXPECT_EQ(type, "other");
    EXPECT_EQ(message, "No space left on device");
    Snapshot after = snapshot();
    EXPECT_EQ(after.projects, 0u);
    EXPECT_EQ(after.photos, before.photos);  // the three photos written are deleted again
    EXPECT_EQ(after.documents, QStringList({"templates.json"}));  // merged before the save
}

TEST_F(MidImportTest, AFailingPhotoWriteAddsNothing) {
    forgetTheJob();
    auto faulty = std::make_shared<testing::FaultyFileLayer>();
    reload(faulty);
    // Sets the next writeFile call to fail with ENOSPC, as a full disk would.
    faulty->failNext(testing::FaultyFileLayer::Call::writeFile, ENOSPC);
    const Snapshot before = snapshot();
    const auto [type, message] = importError(file("job.zip"));
    EXPECT_EQ(type, "other");
    EXPECT_EQ(snapshot(), before);
}

TEST_F(MidImportTest, PhotoFilesOfAnotherHeldJobAreNeverOverwritten) {
    // The zip's project id is new here, but its photo file ids belong to a held job.
    std::vector<std::pair<QString, QByteArray>> entries;
    for (const testing::ZipEntry& e : testing::readZip(file("job.zip"))) {
        QByteArray bytes = e.bytes;
        // Only project.json changes: the project id becomes "new-id", while the photo file ids
        // stay those of the held job.
        if (e.name.endsWith("/project.json")) bytes.replace(project->id.toUtf8(), "new-id");
        entries.emplace_back(e.name, bytes);
    }
    writeZip(file("other-id.zip"), entries);
    Structure& held = *project->structures()[0];
    const QByteArray heldBytes = *await(state->photoBytes(held.photos[0]));
    // Rewrites the held job's first photo file and drops its cache entry, so photoBytes reads it
    // from disk; an import that overwrote the file would undo this change.
    await(state->store().writePhoto(*held.photos[0].fileId, "changed on site"));
    state->photoCache().remove(*held.photos[0].fileId);

    Project* imported = await(importZip(*state, file("other-id.zip")));
    EXPECT_EQ(imported->id, "new-id");
    EXPECT_EQ(imported->name, "Half done");  // not a copy by id
    const OwnedList<Photo>& photos = imported->structures()[0]->photos;
    // The import must give its photos file ids of their own.
    for (std::size_t i = 0; i < 3; ++i) EXPECT_NE(photos[i].fileId, held.photos[i].fileId);
    // The imported photo's bytes come from the zip, as exported before the change.
    EXPECT_EQ(await(state->photoBytes(photos[0])), heldBytes);
    EXPECT_EQ(await(state->photoBytes(held.photos[0])), QByteArray("changed on site"));
}

}  // namespace
}  // namespace kestrova
