// The application state over a store whose file calls fail: the error reaches the caller (or
// the debug log, for the saves nobody waits for), the stored documents stay the previous ones,
// the change made in memory stays, and the next save after the fault succeeds.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <cstring>
#include <functional>
#include <optional>

#include "app_state/app_state.h"
#include "app_state/debug_log.h"
#include "app_state/templates_document.h"
#include "models/futures.h"
#include "support/faulty_file_layer.h"
#include "support/printers.h"
#include "support/temp_dir.h"

namespace kestrova {
namespace {

using testing::FaultyFileLayer;
using ::testing::HasSubstr;
using testing::readAll;
using testing::TempDir;
using Call = FaultyFileLayer::Call;

// Version defaults to 1, the built-in version Job loads. The template is repeatable with a label
// word, so its records are labelled "Crack 1", "Crack 2" and so on.
TestTemplate cracking(int version = 1) {
    TestTemplate t;
    t.id = "cracking";
    t.name = "Check for cracking";
    t.version = version;
    t.repeatable = true;
    t.instanceLabel = "Crack";
    t.blocks = {Block(BlockKind::number, "width")};
    return t;
}

// A saved job: one structure with a record, a photo of the record, a general photo, and a
// templates document.
struct Job {
    // Members are built in declaration order: dir must come before store, which is built on
    // dir.path().
    TempDir dir;
    // Shared with the store, so a test can inject faults into the store's file calls and clear
    // them again.
    std::shared_ptr<FaultyFileLayer> io = std::make_shared<FaultyFileLayer>();
    std::shared_ptr<FileStore> store = std::make_shared<FileStore>(dir.path(), io);
    std::unique_ptr<AppState> state;
    // Owned by state after addProject; structure points into it.
    Project* project = nullptr;
    Structure* structure = nullptr;
    QString projectId;
    QString recordPhotoFile;
    // The documents' bytes once setup has finished; every fault case must leave the files equal to
    // these.
    QByteArray projectDoc;
    QByteArray templatesDoc;

    Job() {
        // Failures of saves that nobody waits for are only written to this log, which the test
        // reads back.
        debugLog::setFile(dir.file("debug.log"));
        state = AppState::load(store, {cracking()});
        auto owned = std::make_unique<Project>();
        project = owned.get();
        projectId = project->id;
        project->plan = {"cracking"};
        Area& area = project->areas.append(Area{});
        // The project starts with one area and a plan naming the cracking template.
        await(state->addProject(std::move(owned)));
        structure = &state->addStructure(*project, area, "P1", "Concrete pedestal");
        // The first cracking record, labelled "Crack 1".
        const TestRecord& record = state->newRecord(*project, *structure, cracking());
        // The record photo is tied to the record through its id, and its file id is kept for later
        // checks. A general photo follows, so the structure holds two photos and the photos folder
        // holds two files.
        recordPhotoFile = *await(state->addPhoto(*project, *structure, "record photo",
                                                 QString("photo1"), record.id))
                               ->fileId;
        await(state->addPhoto(*project, *structure, "general photo"));
        // Saving the built-in again stores version 2, so the templates document holds versions 1
        // and 2.
        await(state->saveTemplate(cracking()));
        // Waits for the saves that addStructure and newRecord start without returning them, so the
        // snapshots below hold everything.
        await(store->whenIdle());
        projectDoc = readAll(docPath("project_" + projectId));
        templatesDoc = readAll(docPath("templates"));
    }
    ~Job() { debugLog::setFile({}); }

    QString docPath(const QString& name) const { return store->docPath(name); }
    QStringList photoFiles() const {
        // Photo files are named after their file ids, as recordPhotoFile + ".jpg".
        return QDir(dir.path() + "/photos").entryList(QDir::Files, QDir::Name);
    }
    QStringList temporaryFiles() const {
        // Any file with the .tmp suffix left in the document or photo folders.
        return QDir(dir.path() + "/data").entryList({"*.tmp"}, QDir::Files) +
               QDir(dir.path() + "/photos").entryList({"*.tmp"}, QDir::Files);
    }
    QString log() const {
        // Empty while nothing has been logged and the file does not exist.
        return QFile::exists(dir.file("debug.log")) ? readAll(dir.file("debug.log")) : "";
    }
    // False once deleteProject has dropped the project from memory; this decides whether the loop
    // saves the project again.
    bool holdsProject() const { return state->projectById(projectId) != nullptr; }
};

// One injected fault: which file call fails, with which errno, and on which paths.
struct FaultCase {
    const char* operation;
    Call call;
    int error;
    const char* onPath;  // only calls on paths holding this text fail
    // Passed to failNext; the cases that cut a write short give a byte count, the rest give -1.
    int shortWrite;
    // Runs the operation: its completion, or none when it saves without waiting.
    std::function<std::optional<QFuture<void>>(Job&)> run;
    // What holds afterwards, besides the documents on disk staying as they were.
    std::function<void(Job&)> after;
};

// Every case fails one call once. The loop's shared checks cover the stored documents, leftover
// temporary files and a clean save afterwards, so each after only adds what is special to its
// operation. For mergeTemplates, unlike saveTemplate, the merged version 7 is held in memory even
// though its write failed.
const FaultCase kCases[] = {
    {"saveProject: no space", Call::writeFile, ENOSPC, "", -1,
     [](Job& j) {
         // The rename is made in memory before the save fails, and it must survive the failure.
         j.project->name = "Renamed";
         return j.state->saveProject(*j.project);
     },
     [](Job& j) { EXPECT_EQ(j.project->name, "Renamed"); }},
    {"saveProject: short write", Call::writeFile, ENOSPC, "", 10,
     [](Job& j) {
         // 5000 characters make the document far longer than the 10 bytes written before the
         // failure.
         j.project->notes = QString(5000, u'n');
         return j.state->saveProject(*j.project);
     },
     [](Job& j) { EXPECT_EQ(j.project->notes.size(), 5000); }},
    {"saveProject: rename fails", Call::rename, EACCES, "", -1,
     [](Job& j) { return j.state->saveProject(*j.project); }, [](Job&) {}},
    {"addProject", Call::writeFile, ENOSPC, "", -1,
     [](Job& j) { return j.state->addProject(std::make_unique<Project>()); },
     [](Job& j) {
         // The new project is kept in memory and listed first, but its document was never written.
         ASSERT_EQ(j.state->projects().size(), 2u);
         EXPECT_FALSE(QFile::exists(j.docPath("project_" + j.state->projects()[0].id)));
     }},
    {"addStructure", Call::writeFile, ENOSPC, "", -1,
     [](Job& j) -> std::optional<QFuture<void>> {
         // addStructure returns no future, so its failure can only show up in the debug log.
         j.state->addStructure(*j.project, j.project->areas[0], "P2", "Footing");
         return std::nullopt;
     },
     [](Job& j) { EXPECT_EQ(j.project->areas[0].structures.size(), 2u); }},
    {"newRecord", Call::rename, EACCES, "", -1,
     [](Job& j) -> std::optional<QFuture<void>> {
         // The record is kept in memory, and its label counts on from the setup's "Crack 1".
         j.state->newRecord(*j.project, *j.structure, cracking());
         return std::nullopt;
     },
     [](Job& j) { EXPECT_EQ(j.structure->records[1].label, "Crack 2"); }},
    {"deleteRecord: a photo file cannot be deleted", Call::removeFile, EACCES, "/photos/", -1,
     [](Job& j) {
         // The fault is limited to photo paths, so it hits the removal of the record's photo file.
         return j.state->deleteRecord(*j.project, *j.structure, j.structure->records[0]);
     },
     [](Job& j) {
         // The record is still held, but its photo was taken off the structure before the file
         // removal failed, and both photo files remain.
         EXPECT_EQ(j.structure->records.size(), 1u);
         EXPECT_EQ(j.structure->photos.size(), 1u);  // taken from the structure first
         EXPECT_EQ(j.photoFiles().size(), 2);
     }},
    {"deleteRecord: the save fails", Call::writeFile, ENOSPC, "/data/", -1,
     [](Job& j) {
         // The fault is limited to document paths, so the photo file goes and then the save fails.
         return j.state->deleteRecord(*j.project, *j.structure, j.structure->records[0]);
     },
     [](Job& j) {
         // The record is gone from memory and its photo file from disk, while the project document
         // stays as it was in setup.
         EXPECT_TRUE(j.structure->records.empty());
         EXPECT_FALSE(j.photoFiles().contains(j.recordPhotoFile + ".jpg"));
     }},
    {"addPhoto: the photo file cannot be written", Call::writeFile, ENOSPC, "/photos/", 4,
     [](Job& j) {
         // then drops the Photo*, so the completion has the QFuture<void> type the case returns.
         return j.state->addPhoto(*j.project, *j.structure, "third photo").then([](Photo*) {});
     },
     [](Job& j) {
         // The photo write stopped after 4 bytes: no photo is added and no partial file is left.
         EXPECT_EQ(j.structure->photos.size(), 2u);
         EXPECT_EQ(j.photoFiles().size(), 2);
     }},
    {"addPhoto: the save fails", Call::rename, EACCES, "/data/", -1,
     [](Job& j) {
         return j.state->addPhoto(*j.project, *j.structure, "third photo").then([](Photo*) {});
     },
     [](Job& j) {
         // The photo file is written and the photo held in memory, even though the document save
         // failed.
         EXPECT_EQ(j.structure->photos.size(), 3u);
         EXPECT_EQ(j.photoFiles().size(), 3);
     }},
    {"deletePhoto: the file cannot be deleted", Call::removeFile, EBUSY, "", -1,
     [](Job& j) { return j.state->deletePhoto(*j.project, *j.structure, j.structure->photos[0]); },
     [](Job& j) {
         // photos[0] is the record photo, which was added first; it leaves memory although its
         // file stays.
         EXPECT_EQ(j.structure->photos.size(), 1u);
         EXPECT_TRUE(j.photoFiles().contains(j.recordPhotoFile + ".jpg"));
     }},
    {"deletePhoto: the save fails", Call::writeFile, ENOSPC, "/data/", -1,
     [](Job& j) { return j.state->deletePhoto(*j.project, *j.structure, j.structure->photos[0]); },
     [](Job& j) {
         // The file is removed before the save fails, so memory and disk each hold one photo.
         EXPECT_EQ(j.structure->photos.size(), 1u);
         EXPECT_EQ(j.photoFiles().size(), 1);
     }},
    {"deleteProject: a photo file cannot be deleted", Call::removeFile, EACCES, "/photos/", -1,
     [](Job& j) { return j.state->deleteProject(*j.project); },
     [](Job& j) {
         // The project leaves memory even though a photo file cannot be removed.
         EXPECT_FALSE(j.holdsProject());
         EXPECT_EQ(j.photoFiles().size(), 2);
     }},
    {"deleteProject: the photos folder cannot be listed", Call::listDir, EIO, "/photos", -1,
     [](Job& j) { return j.state->deleteProject(*j.project); },
     [](Job& j) {
         // Even with the listing failing, no photo file is left.
         EXPECT_FALSE(j.holdsProject());
         EXPECT_TRUE(j.photoFiles().isEmpty());
     }},
    {"deleteProject: the document cannot be deleted", Call::removeFile, EACCES, "/data/", -1,
     [](Job& j) { return j.state->deleteProject(*j.project); },
     [](Job& j) {
         // The photo files go before the document; the document itself stays, as the loop's check
         // of its bytes shows.
         EXPECT_FALSE(j.holdsProject());
         EXPECT_TRUE(j.photoFiles().isEmpty());
     }},
    {"photoBytes", Call::readFile, EIO, "/photos/", -1,
     [](Job& j) {
         // Dropped from the cache, so photoBytes must read the file, which is where the fault is.
         j.state->photoCache().remove(j.recordPhotoFile);
         return j.state->photoBytes(j.structure->photos[0]).then([](std::optional<QByteArray>) {});
     },
     [](Job& j) {
         // A failed read is not cached, so the next call reads the file again and gets the bytes.
         EXPECT_FALSE(j.state->photoCache().find(j.recordPhotoFile).has_value());
         EXPECT_EQ(await(j.state->photoBytes(j.structure->photos[0])), "record photo");
     }},
    {"putPhotoFile", Call::writeFile, ENOSPC, "", 3,
     [](Job& j) { return j.state->putPhotoFile(j.recordPhotoFile, "replaced"); },
     [](Job& j) {
         // Three bytes of the replacement were written before the failure, yet the file and the
         // cache both keep the old bytes.
         EXPECT_EQ(readAll(j.store->photoPath(j.recordPhotoFile)), "record photo");
         EXPECT_EQ(j.state->photoCache().find(j.recordPhotoFile), "record photo");
     }},
    {"saveTemplate", Call::writeFile, ENOSPC, "", -1,
     [](Job& j) { return j.state->saveTemplate(cracking()).then([](const TestTemplate*) {}); },
     // Held only once written.
     [](Job& j) { EXPECT_EQ(j.state->templates().value("cracking")->version, 2); }},
    {"mergeTemplates", Call::rename, EACCES, "", -1,
     [](Job& j) { return j.state->mergeTemplates({cracking(7)}); },
     [](Job& j) { EXPECT_EQ(j.state->templates().value("cracking")->version, 7); }},
};

// Each case gets a fresh Job, so no case sees another case's fault or files.
TEST(AppStateFaultTest, EveryOperationReportsTheFaultKeepsTheStoredDocumentsAndSavesAfterIt) {
    for (const FaultCase& c : kCases) {
        SCOPED_TRACE(c.operation);
        Job job;
        job.io->failNext(c.call, c.error, 1, c.shortWrite, c.onPath);
        // An awaited operation must throw a StoreError carrying the errno's text; an unawaited one
        // must have logged the failure.
        if (auto completion = c.run(job)) {
            try {
                await(*completion);
                ADD_FAILURE() << "the fault did not reach the caller";
            } catch (const StoreError& e) {
                EXPECT_THAT(e.what(), HasSubstr(std::strerror(c.error)));
            }
        } else {
            // The unawaited save must finish before its log line is looked for.
            await(job.store->whenIdle());
            EXPECT_THAT(job.log().toStdString(),
                        HasSubstr(std::string("A save failed: ") + "Injected failure"));
        }
        // Lets any queued saves finish before the files are compared.
        await(job.store->whenIdle());
        EXPECT_EQ(readAll(job.docPath("project_" + job.projectId)), job.projectDoc);
        EXPECT_EQ(readAll(job.docPath("templates")), job.templatesDoc);
        // A failed write or rename must not leave its temporary file behind.
        EXPECT_TRUE(job.temporaryFiles().isEmpty()) << job.temporaryFiles().join(" ").toStdString();
        c.after(job);

        // The fault is gone: the next saves write what is held.
        job.io->clear();
        // Skipped for the deleteProject cases, which drop the project from memory.
        if (job.holdsProject()) {
            await(job.state->saveProject(*job.project));
            EXPECT_EQ(
                projectFromDocument(readAll(job.docPath("project_" + job.projectId)).toStdString()),
                *job.project);
        }
        // A template save after the fault must write every held version, in the order held.
        await(job.state->saveTemplate(cracking()));
        TemplateVersions stored;
        readTemplatesDocument(readAll(job.docPath("templates")).toStdString(), stored);
        ASSERT_EQ(stored.size(), job.state->allTemplates().size());
        for (std::size_t i = 0; i < stored.size(); ++i)
            EXPECT_EQ(*stored[i], *job.state->allTemplates()[i]);
    }
}

// A template save that fails, then is tried again: nothing held changes with the failure,
// and the retry stores exactly one version, numbered as the first try would have been.
TEST(AppStateFaultTest, ATemplateSaveThatFailsThenSucceedsStoresOneVersion) {
    struct Case {
        const char* fault;
        Call call;
        const char* onPath;
    };
    // Each fault fails once with EIO, on the templates document or on flushing the data folder.
    const Case faults[] = {
        {"the new document cannot be written", Call::writeFile, "templates"},
        {"it cannot replace the old one", Call::rename, "templates"},
        // Written, but not known to be safe: the retry writes the same again.
        {"the folder cannot be flushed", Call::syncDir, "/data"},
    };
    TestTemplate fresh = cracking();
    // A new id, so the retry should store it at its own version 1.
    fresh.id = "custom_1234abcd";
    fresh.name = "Bolt check";
    for (const Case& fault : faults) {
        // Each fault is tried on an id that is already held and on a new one.
        for (const TestTemplate& tmpl : {cracking(), fresh}) {
            SCOPED_TRACE(std::string(fault.fault) + ", " + tmpl.id.toStdString());
            Job job;
            std::vector<std::pair<QString, int>> before;
            // The (id, version) pairs held before the failure, compared with those held after it.
            for (const auto& t : job.state->allTemplates()) before.emplace_back(t->id, t->version);
            int notified = 0;
            // Counts changed signals: there must be none for the failure and one for the retry.
            QObject::connect(job.state.get(), &AppState::changed,
                             [&](const StateChange&) { ++notified; });

            job.io->failNext(fault.call, EIO, 1, -1, fault.onPath);
            EXPECT_THROW(await(job.state->saveTemplate(tmpl)), StoreError);
            std::vector<std::pair<QString, int>> held;
            for (const auto& t : job.state->allTemplates()) held.emplace_back(t->id, t->version);
            EXPECT_EQ(held, before);
            EXPECT_EQ(notified, 0);

            // The single injected failure is used up, so the retry succeeds.
            const TestTemplate* saved = await(job.state->saveTemplate(tmpl));
            ASSERT_TRUE(saved);
            // "cracking" is held at versions 1 and 2; a new id keeps its version.
            EXPECT_EQ(saved->version, tmpl.id == "cracking" ? 3 : 1);
            // The retry adds exactly one entry, and that entry is the last one held.
            EXPECT_EQ(job.state->allTemplates().size(), before.size() + 1);
            EXPECT_EQ(job.state->allTemplates().back().get(), saved);
            EXPECT_EQ(notified, 1);
            TemplateVersions stored;
            readTemplatesDocument(readAll(job.docPath("templates")).toStdString(), stored);
            std::vector<int> versions;
            for (const auto& t : stored)
                if (t->id == tmpl.id) versions.push_back(t->version);
            // For the syncDir fault the first try had already written the document, yet the retry
            // still stores the version only once.
            EXPECT_EQ(versions,
                      tmpl.id == "cracking" ? std::vector<int>({1, 2, 3}) : std::vector<int>({1}));
            ASSERT_EQ(stored.size(), job.state->allTemplates().size());
            for (std::size_t i = 0; i < stored.size(); ++i)
                EXPECT_EQ(*stored[i], *job.state->allTemplates()[i]);
        }
    }
}

// Saves asked for while one is on its way are numbered and written after it, from what is held
// then: a failure of one does not stop the next, and every version held is in the document.
TEST(AppStateFaultTest, TemplateSavesAskedForTogetherAreWrittenInTurn) {
    Job job;
    // Writes are held back until releaseWrites, so all four calls below are made while the first
    // is still on its way.
    job.io->holdWrites();
    // Only the first save's rename of the templates document fails.
    job.io->failNext(Call::rename, EIO, 1, -1, "templates");
    // Its failure leaves no version of it held, as the list below shows.
    auto failing = job.state->saveTemplate(cracking());
    // Numbered only when its turn comes, after the merge below is held: 9 + 1 = 10.
    auto second = job.state->saveTemplate(cracking());
    // Held at once (its write takes its turn): the saves after it follow on from version 9.
    auto merged = job.state->mergeTemplates({cracking(9)});
    // Follows second: 10 + 1 = 11.
    auto last = job.state->saveTemplate(cracking());
    job.io->releaseWrites();
    EXPECT_THROW(await(failing), StoreError);
    EXPECT_EQ(await(second)->version, 10);
    await(merged);
    EXPECT_EQ(await(last)->version, 11);

    std::vector<int> held;
    for (const auto& t : job.state->allTemplates())
        if (t->id == "cracking") held.push_back(t->version);
    // Versions 1 and 2 come from setup, 9 from the merge, and 10 and 11 from the saves; the failed
    // save left nothing.
    EXPECT_EQ(held, std::vector<int>({1, 2, 9, 10, 11}));
    TemplateVersions stored;
    readTemplatesDocument(readAll(job.docPath("templates")).toStdString(), stored);
    // The document written last holds every held version in order, despite the failure in between.
    ASSERT_EQ(stored.size(), job.state->allTemplates().size());
    for (std::size_t i = 0; i < stored.size(); ++i)
        EXPECT_EQ(*stored[i], *job.state->allTemplates()[i]);
}

}  // namespace
}  // namespace kestrova
