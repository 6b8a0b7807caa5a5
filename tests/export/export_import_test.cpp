/*
 * Tests exporting a job to a zip and importing it back. The export tests check the entries' order,
 * names, compression, modes and times, and that the texts match the builders for the instructions,
 * summary and JSON envelope. They also check which templates the envelope carries, that a failed
 * export leaves the destination alone, and that file ids reaching outside the photos folder are
 * never read. The import tests cover a fresh folder, the same folder and repacked archives. Each
 * test gets a fresh data folder from the fixture plus a separate folder for export output.
 */
#include <gtest/gtest.h>

#include <zip.h>

#include <QFile>

#include "demo/demo.h"
#include "export/ai_instructions.h"
#include "export/envelope.h"
#include "export/export_zip.h"
#include "export/import_zip.h"
#include "export/photo_paths.h"
#include "export/summary.h"
#include "export_fixture.h"
#include "models/futures.h"
#include "models/ids.h"
#include "support/printers.h"
#include "templates/templates.h"

namespace kestrova {
namespace {

using testing::entryNames;
using testing::readAll;
using testing::readZip;
using testing::TempDir;
using testing::ZipEntry;

// Fills the buffer with the seed and sets every seventh byte from index 1 to i * seed, truncated.
// With seed 'a' (97) and i = 8 that gives 776, stored as 8, so different seeds and sizes give
// different contents.
QByteArray photoBytes(char seed, int size = 3000) {
    QByteArray bytes(size, seed);
    bytes[0] = '\xff';  // JPEG-like start, varied content
    for (int i = 1; i < size; i += 7) bytes[i] = static_cast<char>(i * seed);
    return bytes;
}

// The expected key orders in the tests are not alphabetical, so they depend on the Json type
// iterating keys in insertion order.
QStringList keysOf(const Json& object) {
    QStringList keys;
    for (const auto& [key, value] : object.items()) keys << QString::fromStdString(key);
    return keys;
}

// Export output goes to its own folder, so the data folder listings are never touched by zips.
class ExportTest : public testing::StateFixture {
  protected:
    // A job of two areas with photos of every kind: general, of a test item, an example photo
    // without a file, and one whose file has gone missing.
    Project& addJob() {
        // P1's photos end up as: [0] an example photo with no file, [1] 'a' as a general photo,
        // [2] 'b' for the crack's photo block, and [3] one with a file id but no file. T1 holds a
        // single 200000-byte photo 'c'. That makes four photos with file ids. The slash in the
        // name shows up as the folder "J-12 Mill East".
        auto job = std::make_unique<Project>();
        job->jobNumber = "J-12";
        job->name = "Mill/East";
        job->visitDate = DateTime::fromFields(2025, 3, 5);
        Area& north = job->areas.append(Area{});
        north.name = "North";
        Structure& p1 = north.structures.append(Structure{});
        p1.name = "P1";
        p1.type = "Pedestal";
        p1.plan.append(PlanEntry{"cracking", PlanDecision::todo, ""});
        TestRecord& crack = p1.records.append(TestRecord{});
        crack.templateId = "cracking";
        crack.label = "Crack 1";
        crack.values() = Json::parse(R"({"width": 0.6})");
        Photo& example = p1.photos.append(Photo{});
        example.recordId = crack.id;
        addPhotoFile(p1, photoBytes('a'));
        addPhotoFile(p1, photoBytes('b'), crack.id, QString("photo"));
        Photo& missing = p1.photos.append(Photo{});
        missing.fileId = newId();  // its file was never written
        Area& south = job->areas.append(Area{});
        // A non-ASCII name checks that UTF-8 survives into the entry names.
        south.name = QString::fromUtf8("Süd · 2");
        Structure& t1 = south.structures.append(Structure{});
        t1.type = "Tank";
        addPhotoFile(t1, photoBytes('c', 200000));
        // The reference is taken before ownership moves into the state, and it still points at the
        // project the state now holds.
        Project& added = *job;
        await(state->addProject(std::move(job)));
        return added;
    }

    QString zipPath(const QString& name = "out.zip") const { return exportDir.file(name); }

    TempDir exportDir;
};

// The three texts come first, then the photos in structure order. The example photo has no number,
// so 'a' is "01" and 'b' is "02", the latter named from the template, the record label and the
// block. The missing photo would be "03" but has no entry. T1 has no name, so its folder is
// "(unnamed tank)".
TEST_F(ExportTest, EntriesInOrderUnderTheProjectFolder) {
    Project& job = addJob();
    const std::time_t before = std::time(nullptr);
    await(exportZip(*state, job, zipPath()));
    const std::time_t after = std::time(nullptr);

    const std::vector<ZipEntry> entries = readZip(zipPath());
    const QString f = "J-12 Mill East/";
    EXPECT_EQ(
        entryNames(entries),
        QStringList({f + "AI_INSTRUCTIONS.md", f + "summary.md", f + "project.json",
                     f + "photos/North/P1/01 General.jpg",
                     f + QString::fromUtf8("photos/North/P1/02 Check for cracking · Crack 1 - "
                                           "Crack close-up.jpg"),
                     f + QString::fromUtf8("photos/Süd · 2/(unnamed tank)/01 General.jpg")}));
    for (const ZipEntry& e : entries) {
        EXPECT_EQ(e.method, ZIP_CM_DEFLATE) << e.name.toStdString();
        EXPECT_TRUE(e.unixAttributes) << e.name.toStdString();
        // 0100644 is a regular file with mode rw-r--r--.
        EXPECT_EQ(e.mode, 0100644u) << e.name.toStdString();
        // DOS times have a resolution of two seconds.
        EXPECT_GE(e.mtime, before - 2) << e.name.toStdString();
        EXPECT_LE(e.mtime, after + 2) << e.name.toStdString();
    }
    EXPECT_EQ(entries[3].bytes, photoBytes('a'));
    EXPECT_EQ(entries[4].bytes, photoBytes('b'));
    EXPECT_EQ(entries[5].bytes, photoBytes('c', 200000));

    // The texts, with the summary naming the photos by their paths in the zip; the missing
    // photo is named although its entry is absent.
    const PhotoPaths paths = photoPaths(JobSources::of(*state, job), job);
    // Four paths, one for each photo with a file id, including the one whose file is missing.
    ASSERT_EQ(paths.size(), 4u);
    EXPECT_EQ(entries[0].bytes, buildAiInstructions(job).toUtf8());
    EXPECT_EQ(entries[1].bytes, buildSummary(JobSources::of(*state, job), job, &paths).toUtf8());
    EXPECT_TRUE(entries[1].bytes.contains("- photos/North/P1/03 General.jpg\n"));

    const Json envelope = Json::parse(entries[2].bytes.toStdString());
    EXPECT_EQ(keysOf(envelope), QStringList({"format", "formatVersion", "exportedAt", "project",
                                             "templates", "photoFiles"}));
    // Equality with dump(2) means two-space indentation and no trailing newline after the closing
    // brace.
    EXPECT_EQ(entries[2].bytes.toStdString(), envelope.dump(2));
    EXPECT_TRUE(entries[2].bytes.startsWith(
        "{\n  \"format\": \"kestrova-export\",\n  \"formatVersion\": 1,\n  \"exportedAt\": \""));
    // The export time is written in local time, not UTC, and to the second it lies between the
    // clocks read before and after the export.
    const auto exportedAt = DateTime::parse(QString::fromStdString(envelope["exportedAt"]));
    ASSERT_TRUE(exportedAt);
    EXPECT_FALSE(exportedAt->isUtc());
    EXPECT_GE(exportedAt->toEpochMicros() / 1000000, before);
    EXPECT_LE(exportedAt->toEpochMicros() / 1000000, after);
    // The job's photos took their fingerprints from the export, which saved it afterwards.
    Json project = job.toJson();
    // The only difference allowed between the envelope's project and the job is updatedAt.
    project["updatedAt"] = envelope["project"]["updatedAt"];
    EXPECT_EQ(envelope["project"], project);
    Json files = Json::object();
    // photoFiles maps each file id to its path inside the project folder, such as
    // "photos/North/P1/01 General.jpg".
    for (const auto& [id, path] : paths.entries()) files[id.toStdString()] = path.toStdString();
    EXPECT_EQ(envelope["photoFiles"], files);
    EXPECT_EQ(keysOf(envelope["photoFiles"]).size(), 4);
}

// Records bring the template version they were made with, and plan entries bring the current one.
// Here the first record gives cracking 1, the first plan gives safety 1 and then cracking 2. The
// second structure adds nothing: "gone" is unknown and the rest are already in the list.
TEST_F(ExportTest, TemplatesComeOncePerIdAndVersionInTheOrderMet) {
    Project p;
    Area& area = p.areas.append(Area{});
    Structure& first = area.structures.append(Structure{});
    TestRecord& old = first.records.append(TestRecord{});
    old.templateId = "cracking";
    old.templateVersion = 1;
    first.plan.append(PlanEntry{"safety", PlanDecision::todo, ""});
    first.plan.append(PlanEntry{"cracking", PlanDecision::todo, ""});
    Structure& second = area.structures.append(Structure{});
    second.records.append(TestRecord{}).templateId = "gone";
    second.records.append(TestRecord{}).templateId = "safety";
    second.plan.append(PlanEntry{"cracking", PlanDecision::todo, ""});
    second.plan.append(PlanEntry{"gone", PlanDecision::todo, ""});

    TestTemplate changed = *state->templates().value("cracking");
    changed.name = "Cracks";
    await(state->saveTemplate(changed));  // now at version 2

    std::vector<std::pair<QString, int>> got;
    for (const TestTemplate* t : templatesForExport(JobSources::of(*state, p), p))
        got.emplace_back(t->id, t->version);
    EXPECT_EQ(got, (std::vector<std::pair<QString, int>>{
                       {"cracking", 1}, {"safety", 1}, {"cracking", 2}}));

    // With no photo map the envelope holds an empty photoFiles object, and the third template
    // carries the renamed text.
    const Json envelope = Json::parse(
        envelopeText(p, templatesForExport(JobSources::of(*state, p), p), {}, DateTime::now())
            .toStdString());
    ASSERT_EQ(envelope["templates"].size(), 3u);
    EXPECT_EQ(envelope["templates"][2]["name"], "Cracks");
    EXPECT_EQ(envelope["photoFiles"], Json::object());
}

// Without photo files only the three texts are written. A job with neither number nor name goes
// under "Untitled".
TEST_F(ExportTest, ExampleAndUntitledJobsHoldThreeEntries) {
    Project example = exampleProject();
    await(exportZip(*state, example, zipPath()));
    const auto entries = readZip(zipPath());
    EXPECT_EQ(entryNames(entries),
              QStringList({"EX-001 Pipe rack pedestals (example)/AI_INSTRUCTIONS.md",
                           "EX-001 Pipe rack pedestals (example)/summary.md",
                           "EX-001 Pipe rack pedestals (example)/project.json"}));
    EXPECT_EQ(Json::parse(entries[2].bytes.toStdString())["photoFiles"], Json::object());

    Project untitled;
    await(exportZip(*state, untitled, zipPath("u.zip")));
    EXPECT_EQ(entryNames(readZip(zipPath("u.zip"))),
              QStringList(
                  {"Untitled/AI_INSTRUCTIONS.md", "Untitled/summary.md", "Untitled/project.json"}));
}

// Exporting into a folder that does not exist throws and creates no file.
TEST_F(ExportTest, AFailedExportLeavesTheDestinationAsItWas) {
    Project& job = addJob();
    const QString nowhere = exportDir.file("missing/folder/out.zip");
    EXPECT_THROW(await(exportZip(*state, job, nowhere)), std::exception);
    EXPECT_FALSE(QFile::exists(nowhere));

    // A file already there is replaced whole on success.
    testing::writeAll(zipPath(), "old content");
    await(exportZip(*state, job, zipPath()));
    EXPECT_EQ(readZip(zipPath()).size(), 6u);
    // Only out.zip remains beside the replaced file, so no working files are left in the folder.
    EXPECT_EQ(QDir(exportDir.path()).entryList(QDir::Files), QStringList({"out.zip"}));
}

// The file id "../secret" would point at secret.jpg in the data folder root. It is treated like a
// missing file instead. The empty area name gives "Untitled" and the empty structure type gives
// "(unnamed )".
TEST_F(ExportTest, FileIdsThatLeaveThePhotosFolderAreNeverRead) {
    testing::writeAll(dir.file("secret.jpg"), "not a photo of this job");
    Project p;
    Structure& s = p.areas.append(Area{}).structures.append(Structure{});
    s.photos.append(Photo{}).fileId = "../secret";
    await(exportZip(*state, p, zipPath()));
    const auto entries = readZip(zipPath());
    EXPECT_EQ(entries.size(), 3u);  // like a missing file: named, without an entry
    EXPECT_TRUE(entries[1].bytes.contains("- photos/Untitled/(unnamed )/01 General.jpg\n"));
}

// The custom template and its record ride along in the envelope, so a machine that never had the
// template can resolve it after import. The job is saved before export so the new record and photo
// go with it.
TEST_F(ExportTest, ImportOnAnotherMachineGivesAnEqualProjectWithItsPhotos) {
    TestTemplate custom;
    custom.id = "custom_1";
    custom.name = "Handrail";
    custom.blocks = {Block(BlockKind::photo, "rail")};
    await(state->mergeTemplates({custom}));
    Project& job = addJob();
    Structure& p1 = *job.structures()[0];
    TestRecord& rail = p1.records.append(TestRecord{});
    rail.templateId = "custom_1";
    addPhotoFile(p1, photoBytes('d'), rail.id, QString("rail"));
    await(state->saveProject(job));
    await(exportZip(*state, job, zipPath()));

    TempDir otherMachine;
    auto otherStore = std::make_shared<FileStore>(otherMachine.path());
    auto other = AppState::load(otherStore, builtInTemplates());
    Project* imported = await(importZip(*other, zipPath()));
    ASSERT_NE(imported, nullptr);
    // The returned pointer is the state's own first project, not a copy.
    EXPECT_EQ(&other->projects()[0], imported);
    Project expected = job;
    expected.updatedAt = imported->updatedAt;  // stamped by the save
    EXPECT_EQ(*imported, expected);
    ASSERT_NE(other->templateFor(imported->structures()[0]->records[1]), nullptr);
    EXPECT_EQ(other->templateFor(imported->structures()[0]->records[1])->name, "Handrail");

    const std::vector<Structure*> structures = imported->structures();
    EXPECT_EQ(await(other->photoBytes(structures[0]->photos[1])), photoBytes('a'));
    EXPECT_EQ(await(other->photoBytes(structures[0]->photos[2])), photoBytes('b'));
    // A photo whose file was missing comes back as empty bytes. The example photo, which has no
    // file id, gives no value at all.
    EXPECT_EQ(await(other->photoBytes(structures[0]->photos[3])), QByteArray());  // missing
    EXPECT_EQ(await(other->photoBytes(structures[0]->photos[4])), photoBytes('d'));
    EXPECT_EQ(await(other->photoBytes(structures[1]->photos[0])), photoBytes('c', 200000));
    EXPECT_FALSE(await(other->photoBytes(structures[0]->photos[0])));  // example photo

    // It was saved: a fresh start reads it back.
    await(otherStore->whenIdle());
    other.reset();
    other = AppState::load(otherStore, builtInTemplates());
    ASSERT_EQ(other->projects().size(), 1u);
    EXPECT_EQ(other->projects()[0].id, job.id);
}

// Importing into the folder that already holds the job gives each import a new id and adds "
// (imported)" to the original name, never stacking the suffix. The newest import goes first in the
// list.
TEST_F(ExportTest, ASecondImportIsACopyWithItsOwnPhotoFiles) {
    Project& job = addJob();
    await(exportZip(*state, job, zipPath()));
    const QStringList filesBefore = photoFilesOnDisk();

    Project* copy = await(importZip(*state, zipPath()));
    Project* third = await(importZip(*state, zipPath()));
    EXPECT_NE(copy->id, job.id);
    EXPECT_NE(third->id, copy->id);
    EXPECT_EQ(copy->name, "Mill/East (imported)");
    EXPECT_EQ(third->name, "Mill/East (imported)");
    EXPECT_EQ(&state->projects()[0], third);
    EXPECT_EQ(state->projects().size(), 3u);

    // Every photo file of a copy is its own, with the same bytes.
    QStringList ids;
    for (const Project* p : {&job, copy, third})
        for (const Structure* s : p->structures())
            for (const Photo& photo : s->photos)
                if (photo.fileId) ids << *photo.fileId;
    // Four file ids per project across three projects, all distinct, so no two projects share a
    // photo file.
    EXPECT_EQ(ids.size(), 12);
    EXPECT_EQ(QSet<QString>(ids.begin(), ids.end()).size(), 12);
    EXPECT_EQ(await(state->photoBytes(copy->structures()[0]->photos[2])), photoBytes('b'));
    EXPECT_EQ(await(state->photoBytes(copy->structures()[0]->photos[3])), QByteArray());

    await(state->deleteProject(*copy));
    await(state->deleteProject(*third));
    // Deleting the copies removes only their own files. The photos folder ends up exactly as it
    // was before the imports.
    EXPECT_EQ(photoFilesOnDisk(), filesBefore);
    const std::vector<Structure*> structures = job.structures();
    // Dropping the cache entry makes the next read come from disk, which proves the original's
    // file survived.
    state->photoCache().remove(*structures[0]->photos[1].fileId);
    EXPECT_EQ(await(state->photoBytes(structures[0]->photos[1])), photoBytes('a'));
    EXPECT_EQ(await(state->photoBytes(structures[1]->photos[0])), photoBytes('c', 200000));
}

// One archive has no project folder and the other nests it two folders deeper. The envelope found
// first is used, and photo paths are resolved from its folder, so the later other/project.json is
// ignored. The left-out photo imports as empty bytes.
TEST_F(ExportTest, ARepackedZipImportsWithItsPhotosRelativeToTheEnvelope) {
    Project& job = addJob();
    await(exportZip(*state, job, zipPath()));
    std::vector<std::pair<QString, QByteArray>> flat;
    std::vector<std::pair<QString, QByteArray>> nested;
    for (const ZipEntry& e : readZip(zipPath())) {
        const QString inner = e.name.section('/', 1);
        // The first photo's entry is left out of both.
        if (inner == "photos/North/P1/01 General.jpg") continue;
        flat.emplace_back(inner, e.bytes);
        nested.emplace_back("backup/2025/" + e.name, e.bytes);
    }
    // A second envelope later in the zip is not the one used.
    nested.emplace_back("other/project.json", QByteArray("{}"));
    testing::writeZip(zipPath("flat.zip"), flat);
    testing::writeZip(zipPath("nested.zip"), nested);

    for (const QString& name : {QString("flat.zip"), QString("nested.zip")}) {
        TempDir elsewhere;
        auto other =
            AppState::load(std::make_shared<FileStore>(elsewhere.path()), builtInTemplates());
        Project* imported = await(importZip(*other, zipPath(name)));
        EXPECT_EQ(imported->id, job.id) << name.toStdString();
        const std::vector<Structure*> s = imported->structures();
        EXPECT_EQ(await(other->photoBytes(s[0]->photos[1])), QByteArray()) << name.toStdString();
        EXPECT_EQ(await(other->photoBytes(s[0]->photos[2])), photoBytes('b')) << name.toStdString();
        EXPECT_EQ(await(other->photoBytes(s[1]->photos[0])), photoBytes('c', 200000));
    }
}

// The example project's nine photos come back as records with no file ids, and nothing is written
// to the photos folder.
TEST_F(ExportTest, ExamplePhotosComeBackAsRecordsOnly) {
    const Project example = exampleProject();
    await(exportZip(*state, example, zipPath()));
    TempDir elsewhere;
    auto other = AppState::load(std::make_shared<FileStore>(elsewhere.path()), builtInTemplates());
    Project* imported = await(importZip(*other, zipPath()));
    EXPECT_EQ(imported->structures()[0]->photos.size(), 9u);
    for (const Photo& photo : imported->structures()[0]->photos) EXPECT_FALSE(photo.fileId);
    EXPECT_TRUE(QDir(elsewhere.path() + "/photos").isEmpty());
}

}  // namespace
}  // namespace kestrova
