/*
 * Tests the file store that keeps documents as "<name>.json" under data/ and photos as "<id>.jpg"
 * under photos/, writing each through a temporary file that is renamed into place. A
 * FaultyFileLayer passed to FileStore injects an errno into chosen file calls, holds writes back,
 * or counts calls, so the tests can check what is on disk after a fault and after a retry. Other
 * tests queue bursts of unwaited writes and deletes to check that they coalesce and keep their
 * order. The last group changes files behind the store's back and checks the
 * "<name>.conflict-*.json" copies kept aside, findChanges and acceptChange.
 */
#include <gtest/gtest.h>

#include <gmock/gmock.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <vector>

#include "store/store.h"
#include "support/faulty_file_layer.h"
#include "support/temp_dir.h"

namespace kestrova {
namespace {

using testing::FaultyFileLayer;
using testing::readAll;
using testing::TempDir;
using testing::writeAll;
using Call = FaultyFileLayer::Call;

// Copies the bytes up to the first NUL, so it cannot be used for content with embedded zeros; the
// PNG test builds its bytes with an explicit length instead.
QByteArray text(const char* s) {
    return QByteArray(s);
}

class FileStoreTest : public ::testing::Test {
  protected:
    TempDir dir;
    // The root is nested two folders below a fresh temporary folder that does not exist yet, so
    // opening the store must create the whole path.
    QString root = dir.path() + "/Documents/Quorvel";
};

TEST_F(FileStoreTest, OpeningCreatesTheFoldersAndListsNothing) {
    auto store = openStoreAt(root);
    EXPECT_TRUE(QDir(root + "/data").exists());
    EXPECT_TRUE(QDir(root + "/photos").exists());
    EXPECT_EQ(store->location(), root);
    EXPECT_TRUE(store->listDocs("project_").result().isEmpty());
}

TEST_F(FileStoreTest, ListsOnlyFinishedDocumentsWithThePrefix) {
    auto store = openStoreAt(root);
    store->writeDoc("templates", text("[]")).waitForFinished();
    store->writeDoc("project_a", text("{}")).waitForFinished();
    writeAll(root + "/data/project_b.json.tmp", "{");
    writeAll(root + "/data/notes.txt", "x");
    writeAll(root + "/data/project_c.txt", "x");
    QDir(root + "/data").mkdir("project_d.json");
    EXPECT_EQ(store->listDocs("project_").result(), QStringList{"project_a"});
}

TEST_F(FileStoreTest, ReadsBackWhatWasWrittenAndReplacesItWhole) {
    auto store = openStoreAt(root);
    EXPECT_FALSE(store->readDoc("project_x").result().has_value());
    // Non-ASCII text checks that the bytes come back exactly as written, with no re-encoding.
    const QByteArray first = QString("{\"name\":\"Bühne — 東\"}").toUtf8();
    store->writeDoc("project_x", first).waitForFinished();
    EXPECT_EQ(store->readDoc("project_x").result(), first);

    store->writeDoc("project_x", text("{}")).waitForFinished();
    EXPECT_EQ(readAll(root + "/data/project_x.json"), text("{}"));
    EXPECT_FALSE(QFile::exists(root + "/data/project_x.json.tmp"));

    store->deleteDoc("project_x").waitForFinished();
    EXPECT_FALSE(store->readDoc("project_x").result().has_value());
    // The second delete finds nothing, and waitForFinished must not throw for it.
    store->deleteDoc("project_x").waitForFinished();  // nothing there: no error
}

TEST_F(FileStoreTest, PhotosAreStoredUnchangedUnderTheirId) {
    auto store = openStoreAt(root);
    // Ten bytes with a NUL in the middle, given an explicit length; they are stored under ".jpg"
    // whatever the content is.
    const QByteArray png("\x89PNG\r\n\x1a\n\0\x01", 10);
    store->writePhoto("f1", png).waitForFinished();
    EXPECT_EQ(readAll(root + "/photos/f1.jpg"), png);
    EXPECT_EQ(store->readPhoto("f1").result(), png);
    store->writePhoto("f1", text("new")).waitForFinished();
    EXPECT_EQ(store->readPhoto("f1").result(), text("new"));
    EXPECT_FALSE(QFile::exists(root + "/photos/f1.jpg.tmp"));
    store->deletePhoto("f1").waitForFinished();
    store->deletePhoto("f1").waitForFinished();
    EXPECT_FALSE(store->readPhoto("f1").result().has_value());
}

// Each name is empty, holds a path separator, a parent reference, a colon, a newline or an
// embedded NUL; all six operations must report StoreError through their future, not write
// anything.
TEST_F(FileStoreTest, RefusesNamesThatCouldLeaveTheFolder) {
    auto store = openStoreAt(root);
    for (const QString& name :
         {QString(), QString("../x"), QString("a/b"), QString("a\\b"), QString(".."),
          QString("c:evil"), QString("a\nb"), QString::fromUtf8("a\0b", 3)}) {
        EXPECT_THROW(store->writeDoc(name, "{}").waitForFinished(), StoreError)
            << name.toStdString();
        EXPECT_THROW(store->readDoc(name).waitForFinished(), StoreError);
        EXPECT_THROW(store->deleteDoc(name).waitForFinished(), StoreError);
        EXPECT_THROW(store->writePhoto(name, "x").waitForFinished(), StoreError);
        EXPECT_THROW(store->readPhoto(name).waitForFinished(), StoreError);
        EXPECT_THROW(store->deletePhoto(name).waitForFinished(), StoreError);
    }
    // No file starting with "x" may appear in the temporary folder above the root.
    EXPECT_TRUE(QDir(dir.path()).entryList({"x*"}).isEmpty());
    // Long ids with hyphens and underscores, such as project and report names, must still be
    // accepted.
    EXPECT_TRUE(isSafeStoreName("project_3f2a9c1e-0000-4000-8000-000000000000"));
    EXPECT_TRUE(isSafeStoreName("report_abc_v2"));
}

TEST_F(FileStoreTest, AFailedWriteKeepsThePreviousContentAndTheNextWriteSucceeds) {
    // shortWrite is 3 in one case and -1 in the others; the cases cover a full disk with and
    // without a partial write, a refused write, and a refused rename.
    struct Fault {
        Call call;
        int error;
        int shortWrite;
    };
    for (const Fault fault :
         {Fault{Call::writeFile, ENOSPC, -1}, Fault{Call::writeFile, ENOSPC, 3},
          Fault{Call::writeFile, EACCES, -1}, Fault{Call::rename, EACCES, -1}}) {
        TempDir local;
        auto io = std::make_shared<FaultyFileLayer>();
        FileStore store(local.path(), io);
        store.writeDoc("project_a", text("{\"v\":1}")).waitForFinished();
        store.writePhoto("p", text("old photo")).waitForFinished();

        // The fault is armed with 2 here, and both the document write and the photo write below
        // must throw.
        io->failNext(fault.call, fault.error, 2, fault.shortWrite);
        EXPECT_THROW(store.writeDoc("project_a", text("{\"v\":2}")).waitForFinished(), StoreError);
        EXPECT_THROW(store.writePhoto("p", text("new photo")).waitForFinished(), StoreError);
        EXPECT_EQ(readAll(local.path() + "/data/project_a.json"), text("{\"v\":1}"));
        EXPECT_EQ(readAll(local.path() + "/photos/p.jpg"), text("old photo"));
        EXPECT_EQ(store.listDocs("project_").result(), QStringList{"project_a"});
        // The partial temporary files are gone too.
        EXPECT_EQ(QDir(local.path() + "/data").entryList(QDir::Files),
                  QStringList{"project_a.json"});
        // Only the final files remain: the failed writes left no temporary file behind.
        EXPECT_EQ(QDir(local.path() + "/photos").entryList(QDir::Files), QStringList{"p.jpg"});

        // With the fault spent, the next writes succeed and leave no temporary file.
        store.writeDoc("project_a", text("{\"v\":3}")).waitForFinished();
        store.writePhoto("p", text("newer photo")).waitForFinished();
        EXPECT_EQ(store.readDoc("project_a").result(), text("{\"v\":3}"));
        EXPECT_EQ(store.readPhoto("p").result(), text("newer photo"));
        EXPECT_FALSE(QFile::exists(local.path() + "/data/project_a.json.tmp"));
    }
}

// Every other operation under a fault of the call it makes: the caller gets the system's
// error, the files stay as they were, and the same operation works once the fault is gone.
TEST_F(FileStoreTest, EveryOperationReportsItsFaultAndWorksOnceItIsGone) {
    using Files = std::map<QString, QByteArray>;
    // Each case names the file call to fault, the errno, the operation, and the files expected
    // after the faulted run and after the retry.
    struct Case {
        const char* operation;
        Call call;
        int error;
        std::function<QFuture<void>(FileStore&)> run;
        Files afterFault;  // the files of data/ and photos/, by path below the root
        Files afterRetry;
    };
    // before is the state both writes below create; newDoc and newPhoto differ from it in one
    // file, noDoc and noPhoto lack one.
    const Files before{{"data/project_a.json", "{}"}, {"photos/p.jpg", "photo"}};
    const Files newDoc{{"data/project_a.json", "{\"v\":2}"}, {"photos/p.jpg", "photo"}};
    const Files newPhoto{{"data/project_a.json", "{}"}, {"photos/p.jpg", "new photo"}};
    const Files noDoc{{"photos/p.jpg", "photo"}};
    const Files noPhoto{{"data/project_a.json", "{}"}};
    const Case cases[] = {
        {"readDoc", Call::readFile, EACCES,
         [](FileStore& s) {
             return s.readDoc("project_a").then([](const std::optional<QByteArray>& doc) {
                 EXPECT_EQ(doc, text("{}"));
             });
         },
         before, before},
        {"readPhoto", Call::readFile, EIO,
         [](FileStore& s) {
             return s.readPhoto("p").then(
                 [](const std::optional<QByteArray>& bytes) { EXPECT_EQ(bytes, text("photo")); });
         },
         before, before},
        {"listDocs", Call::listDir, EIO,
         [](FileStore& s) {
             return s.listDocs("project_").then([](const QStringList& names) {
                 EXPECT_EQ(names, QStringList{"project_a"});
             });
         },
         before, before},
        {"deleteDoc", Call::removeFile, EACCES,
         [](FileStore& s) { return s.deleteDoc("project_a"); }, before, noDoc},
        {"deletePhoto", Call::removeFile, EBUSY, [](FileStore& s) { return s.deletePhoto("p"); },
         before, noPhoto},
        // The rename is done when the folder cannot be flushed: the new content is whole in
        // place, but the caller is told that it may not have reached the disk.
        {"writeDoc", Call::syncDir, EIO,
         [](FileStore& s) { return s.writeDoc("project_a", "{\"v\":2}"); }, newDoc, newDoc},
        {"writePhoto", Call::syncDir, EIO,
         [](FileStore& s) { return s.writePhoto("p", "new photo"); }, newPhoto, newPhoto},
    };
    // Maps each file in data/ and photos/, keyed like "data/project_a.json", to its bytes.
    auto files = [](const QString& storeRoot) {
        Files out;
        for (const QString folder : {"data", "photos"})
            for (const QString& name : QDir(storeRoot + "/" + folder).entryList(QDir::Files))
                out[folder + "/" + name] = readAll(storeRoot + "/" + folder + "/" + name);
        return out;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.operation);
        TempDir local;
        auto io = std::make_shared<FaultyFileLayer>();
        FileStore store(local.path(), io);
        store.writeDoc("project_a", "{}").waitForFinished();
        store.writePhoto("p", "photo").waitForFinished();

        // Armed with the call and errno only, unlike the other tests, which also pass a count.
        io->failNext(c.call, c.error);
        try {
            c.run(store).waitForFinished();
            ADD_FAILURE() << "the fault did not reach the caller";
        } catch (const StoreError& e) {
            // The message must carry the system's text for the injected errno, for example the
            // text for EACCES.
            EXPECT_THAT(e.what(), ::testing::HasSubstr(std::strerror(c.error)));
        }
        EXPECT_EQ(files(local.path()), c.afterFault);

        // The retry is not wrapped in try, so any throw fails the test; a retried delete then
        // removes the file, and a retried write leaves the new content.
        c.run(store).waitForFinished();
        EXPECT_EQ(files(local.path()), c.afterRetry);
    }

    auto io = std::make_shared<FaultyFileLayer>();
    io->failNext(Call::makeDirs, EACCES);
    // A failure to create the folders surfaces from the constructor itself.
    EXPECT_THROW(FileStore(dir.path() + "/other", io), StoreError);
}

// Photos and the stored report PDFs (photo ids "report_" + project id + "_v" + version) are
// replaced like documents: a fault leaves the previous file whole, never a part of either.
TEST_F(FileStoreTest, PhotoAndReportFilesAreReplacedWholeOrNotAtAll) {
    struct Fault {
        Call call;
        int error;
        int shortWrite;
        bool replaced;  // the fault comes after the rename
    };
    // Both contents are far larger than the 65,536-byte short write, so a cut-off file would match
    // neither of them.
    const QByteArray oldBytes = "%PDF-1.7 old" + QByteArray(300'000, 'o');
    const QByteArray newBytes = "%PDF-1.7 new" + QByteArray(500'000, 'n');
    // A plain photo id and a report id go through the same path, photos/<id>.jpg.
    for (const QString id : {"5d1c3b8e-1f0a-4c7e-9b1d-2a6f0e4c9d31",
                             "report_5d1c3b8e-1f0a-4c7e-9b1d-2a6f0e4c9d31_v2"}) {
        for (const Fault fault :
             {Fault{Call::writeFile, ENOSPC, 65'536, false},
              Fault{Call::writeFile, EACCES, -1, false}, Fault{Call::rename, EACCES, -1, false},
              Fault{Call::syncDir, EIO, -1, true}}) {
            TempDir local;
            auto io = std::make_shared<FaultyFileLayer>();
            FileStore store(local.path(), io);
            store.writePhoto(id, oldBytes).waitForFinished();

            io->failNext(fault.call, fault.error, 1, fault.shortWrite);
            EXPECT_THROW(store.writePhoto(id, newBytes).waitForFinished(), StoreError);
            // The syncDir fault comes after the rename, so the new bytes are whole on disk even
            // though the write threw.
            EXPECT_EQ(readAll(store.photoPath(id)), fault.replaced ? newBytes : oldBytes)
                << id.toStdString() << " " << static_cast<int>(fault.call);
            EXPECT_EQ(QDir(local.path() + "/photos").entryList(QDir::Files),
                      QStringList{id + ".jpg"});

            store.writePhoto(id, newBytes).waitForFinished();
            EXPECT_EQ(store.readPhoto(id).result(), newBytes);
        }
    }
}

// The writes that a failed disk write carried fail; the file holds the latest save that
// succeeded, and saving goes on once the fault is gone.
TEST_F(FileStoreTest, AFaultInABurstOfSavesFailsOnlyTheSavesItCarried) {
    auto io = std::make_shared<FaultyFileLayer>();
    FileStore store(root, io);
    store.writeDoc("project_a", "start").waitForFinished();
    // ENOSPC is armed for 3 disk writes while 200 saves are queued without waiting, so coalescing
    // decides how many writes the faults hit.
    io->failNext(Call::writeFile, ENOSPC, 3);
    std::vector<QFuture<void>> futures;
    for (int i = 0; i < 200; ++i)
        futures.push_back(store.writeDoc("project_a", QByteArray::number(i)));
    int lastSucceeded = -1;
    int failed = 0;
    for (int i = 0; i < 200; ++i) {
        try {
            futures[i].waitForFinished();
            lastSucceeded = i;
        } catch (const StoreError&) {
            ++failed;
        }
    }
    EXPECT_GE(failed, 1);
    // The file must hold the newest save that reported success, or "start" when every save failed.
    EXPECT_EQ(readAll(store.docPath("project_a")),
              lastSucceeded < 0 ? QByteArray("start") : QByteArray::number(lastSucceeded));
    io->clear();  // the burst may have needed fewer disk writes than the faults set
    store.writeDoc("project_a", "after").waitForFinished();
    EXPECT_EQ(readAll(store.docPath("project_a")), "after");
}

TEST_F(FileStoreTest, AStaleTemporaryFileIsReplacedByTheNextWrite) {
    auto store = openStoreAt(root);
    // A leftover temporary file is not listed and is overwritten by the next write, not appended
    // to.
    writeAll(root + "/data/project_a.json.tmp", "half a docu");
    EXPECT_TRUE(store->listDocs("project_").result().isEmpty());
    store->writeDoc("project_a", text("{}")).waitForFinished();
    EXPECT_EQ(readAll(root + "/data/project_a.json"), text("{}"));
    EXPECT_FALSE(QFile::exists(root + "/data/project_a.json.tmp"));
}

TEST_F(FileStoreTest, ABurstOfSavesEndsWithTheLastContentAndCoalesces) {
    auto io = std::make_shared<FaultyFileLayer>();
    FileStore store(root, io);
    // The burst arrives while the disk is busy: at most the first save is on its way, and
    // every later one waits in the queue.
    io->holdWrites();
    std::vector<QFuture<void>> futures;
    // 1000 saves of "0" to "999" are queued while the first one is held.
    for (int i = 0; i < 1000; ++i)
        futures.push_back(store.writeDoc("project_a", QByteArray::number(i)));
    io->releaseWrites();
    // Every caller completes, and a caller's content or a newer one is on disk by then.
    futures[10].waitForFinished();
    // By the time save 10 completes, its content or a newer one is on disk, so the number read is
    // at least 10.
    EXPECT_GE(readAll(store.docPath("project_a")).toInt(), 10);
    for (auto& f : futures) f.waitForFinished();
    EXPECT_EQ(readAll(store.docPath("project_a")), "999");
    EXPECT_FALSE(QFile::exists(store.docPath("project_a") + ".tmp"));
    // The first save, perhaps, and then the last content once.
    EXPECT_LE(io->callCount(Call::writeFile), 2);
}

// Write, delete, write, delete, all queued without waiting: coalescing the two writes across the
// delete between them must not drop the final delete.
TEST_F(FileStoreTest, ADeleteBetweenWritesIsNotSkippedByCoalescing) {
    auto store = openStoreAt(root);
    store->writeDoc("project_a", "1");
    store->deleteDoc("project_a");
    auto last = store->writeDoc("project_a", "2");
    store->deleteDoc("project_a").waitForFinished();
    last.waitForFinished();
    EXPECT_FALSE(QFile::exists(root + "/data/project_a.json"));

    // Here the last step is a write, so "2" must be on disk.
    store->writeDoc("project_b", "1");
    store->deleteDoc("project_b");
    store->writeDoc("project_b", "2").waitForFinished();
    EXPECT_EQ(readAll(root + "/data/project_b.json"), "2");
}

// The store is destroyed with 50 document writes and a photo write still queued; reopening finds
// all of them, so destruction waits for the queue.
TEST_F(FileStoreTest, DestroyingTheStoreFinishesQueuedWrites) {
    {
        auto store = openStoreAt(root);
        for (int i = 0; i < 50; ++i) store->writeDoc("project_" + QString::number(i), "{}");
        store->writePhoto("p", "bytes");
    }
    auto store = openStoreAt(root);
    EXPECT_EQ(store->listDocs("project_").result().size(), 50);
    EXPECT_EQ(store->readPhoto("p").result(), text("bytes"));
}

}  // namespace
}  // namespace kestrova

namespace kestrova {
namespace {

// Another hand (a file-syncing tool) replaces a file the way such tools do: a temporary file
// renamed over it.
void replaceByHand(const QString& path, const QByteArray& bytes) {
    // The rename replaces the file in one step, the way an outside tool would; the ASSERT only
    // returns from this helper.
    writeAll(path + ".sync.tmp", bytes);
    ASSERT_EQ(std::rename(QFile::encodeName(path + ".sync.tmp").constData(),
                          QFile::encodeName(path).constData()),
              0);
}

QStringList conflictFiles(const QString& root) {
    // Copies kept aside are named "<name>.conflict-<something>.json", listed in name order.
    return QDir(root + "/data").entryList({"*.conflict-*.json"}, QDir::Files, QDir::Name);
}

TEST_F(FileStoreTest, AnotherHandsVersionIsKeptAsideBeforeAWriteOrADeleteReplacesIt) {
    struct Case {
        const char* operation;
        std::function<QFuture<void>(FileStore&)> run;
        std::optional<QByteArray> ours;  // what the document holds afterwards
    };
    const Case cases[] = {
        {"writeDoc", [](FileStore& s) { return s.writeDoc("project_a", "ours v2"); },
         QByteArray("ours v2")},
        {"deleteDoc", [](FileStore& s) { return s.deleteDoc("project_a"); }, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.operation);
        TempDir local;
        FileStore store(local.path());
        store.writeDoc("project_a", "ours v1").waitForFinished();
        // Between the store's own write and its next operation, the file is replaced from outside
        // with "theirs".
        replaceByHand(store.docPath("project_a"), "theirs");

        c.run(store).waitForFinished();
        if (c.ours)
            EXPECT_EQ(readAll(store.docPath("project_a")), *c.ours);
        else
            EXPECT_FALSE(QFile::exists(store.docPath("project_a")));
        const QStringList kept = conflictFiles(local.path());
        // Exactly one copy is kept, holding "theirs", whether the store then wrote or deleted the
        // document.
        ASSERT_EQ(kept.size(), 1);
        EXPECT_TRUE(kept[0].startsWith("project_a.conflict-"));
        EXPECT_EQ(readAll(local.path() + "/data/" + kept[0]), "theirs");

        // What the store wrote itself is never kept aside again.
        store.writeDoc("project_a", "ours v3").waitForFinished();
        // The store's own later writes are never kept aside, so the count stays at one.
        store.writeDoc("project_a", "ours v4").waitForFinished();
        EXPECT_EQ(conflictFiles(local.path()).size(), 1);
    }
}

TEST_F(FileStoreTest, ADocumentThisProcessNeverReadIsNotOverwrittenUnseen) {
    auto store = openStoreAt(root);
    // Both files exist before the store has seen them; only project_c is read through it.
    writeAll(store->docPath("project_b"), "written before this process");
    writeAll(store->docPath("project_c"), "read by this process");
    EXPECT_EQ(store->readDoc("project_c").result(), QByteArray("read by this process"));
    // project_b was never read, so writing over it keeps its content aside; project_c was read, so
    // it is overwritten without a copy.
    store->writeDoc("project_b", "ours").waitForFinished();
    store->writeDoc("project_c", "ours").waitForFinished();
    const QStringList kept = conflictFiles(root);
    ASSERT_EQ(kept.size(), 1);
    EXPECT_TRUE(kept[0].startsWith("project_b.conflict-"));
    EXPECT_EQ(readAll(root + "/data/" + kept[0]), "written before this process");
}

// A save on every keystroke: while size and time show the file unchanged, a save reads
// nothing back. A file touched without a change of content is read once and not kept aside.
TEST_F(FileStoreTest, ASaveReadsTheFileBackOnlyWhenItsStampChanged) {
    auto io = std::make_shared<FaultyFileLayer>();
    FileStore store(root, io);
    // A 1 MiB document saved 20 times, each save changing one byte, so its size stays the same; no
    // read-back happens while the size and time match what the store last wrote.
    QByteArray big(1 << 20, 'x');
    for (int i = 0; i < 20; ++i) {
        big[i] = 'y';
        store.writeDoc("project_a", big).waitForFinished();
    }
    EXPECT_EQ(io->callCount(Call::readFile), 0);

    QFile file(store.docPath("project_a"));
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    // Only the modification time moves back three days, not the content, so the next save reads
    // the file once, finds the bytes are its own, and keeps no copy.
    ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addDays(-3),
                                 QFileDevice::FileModificationTime));
    file.close();
    store.writeDoc("project_a", "next").waitForFinished();
    EXPECT_EQ(io->callCount(Call::readFile), 1);
    EXPECT_TRUE(conflictFiles(root).isEmpty());
}

TEST_F(FileStoreTest, WhenTheirVersionCannotBeKeptOursIsNotWritten) {
    auto io = std::make_shared<FaultyFileLayer>();
    FileStore store(root, io);
    store.writeDoc("project_a", "ours v1").waitForFinished();
    replaceByHand(store.docPath("project_a"), "theirs");
    // The fault is aimed at the write of the ".conflict-" copy; when that copy cannot be written,
    // "ours v2" must not replace "theirs", and no temporary or partial copy is left.
    io->failNext(Call::writeFile, ENOSPC, 1, 2, ".conflict-");
    EXPECT_THROW(store.writeDoc("project_a", "ours v2").waitForFinished(), StoreError);
    EXPECT_EQ(readAll(store.docPath("project_a")), "theirs");
    EXPECT_EQ(QDir(root + "/data").entryList(QDir::Files), QStringList{"project_a.json"});

    // Once the fault is spent, the next write first keeps "theirs" aside and then writes "ours
    // v3".
    store.writeDoc("project_a", "ours v3").waitForFinished();
    EXPECT_EQ(readAll(store.docPath("project_a")), "ours v3");
    ASSERT_EQ(conflictFiles(root).size(), 1);
    EXPECT_EQ(readAll(root + "/data/" + conflictFiles(root)[0]), "theirs");
}

TEST_F(FileStoreTest, FindChangesReportsWhatAnotherHandDidOnce) {
    auto store = openStoreAt(root);
    for (const char* name : {"project_a", "project_b", "project_c"})
        store->writeDoc(name, "ours").waitForFinished();
    // Outside changes follow: a replaced, b removed, project_new created, an unfinished .tmp, a
    // document outside the prefix, c only re-stamped, and a photo appearing.
    writeAll(root + "/photos/late.jpg", "photo");
    replaceByHand(store->docPath("project_a"), "theirs");
    QFile::remove(store->docPath("project_b"));
    replaceByHand(store->docPath("project_new"), "new");
    writeAll(store->docPath("project_half") + ".tmp", "{");
    writeAll(store->docPath("templates"), "[]");
    QFile(store->docPath("project_c"))
        .setFileTime(QDateTime::currentDateTime().addDays(-1), QFileDevice::FileModificationTime);

    // The first argument holds the document prefixes and the second the photo ids to look for; c's
    // new time with unchanged content and the unfinished .tmp are not reported, a removed document
    // comes back as nullopt, and "absent" is left out of photosFound.
    const FolderChanges found = store->findChanges({"project_"}, {"late", "absent"}).result();
    std::map<QString, std::optional<QByteArray>> documents;
    for (const DocChange& change : found.documents) documents[change.name] = change.bytes;
    EXPECT_EQ(documents,
              (std::map<QString, std::optional<QByteArray>>{
                  {"project_a", "theirs"}, {"project_b", std::nullopt}, {"project_new", "new"}}));
    EXPECT_EQ(found.photosFound, QStringList{"late"});
    // Each change is reported once: the second scan finds nothing new.
    EXPECT_TRUE(store->findChanges({"project_"}, {}).result().documents.empty());

    // Taken as seen, their version is replaced without being kept aside; a change found before
    // a write of ours is stale.
    DocChange a, created;
    for (const DocChange& change : found.documents) {
        if (change.name == "project_a") a = change;
        if (change.name == "project_new") created = change;
    }
    // Accepting a's change makes "theirs" the known content, so writing over it keeps no copy.
    EXPECT_TRUE(store->acceptChange(a));
    store->writeDoc("project_a", "ours again").waitForFinished();
    store->writeDoc("project_new", "ours").waitForFinished();
    // project_new was written by the store after it was found, so accepting the change is refused,
    // and the write kept "new" aside.
    EXPECT_FALSE(store->acceptChange(created));
    // Only "new", which nobody took in, was kept aside; that copy is the next thing found.
    const FolderChanges next = store->findChanges({"project_"}, {}).result();
    ASSERT_EQ(next.documents.size(), 1u);
    // The kept copy itself matches the prefix and is found as a new document; its name plus
    // ".json" is the conflict file's name.
    EXPECT_EQ(next.documents[0].name + ".json", conflictFiles(root).value(0));
    EXPECT_EQ(next.documents[0].bytes, QByteArray("new"));
}

TEST_F(FileStoreTest, AChangeIsNotTakenWhileAWriteOfItIsOnItsWay) {
    auto io = std::make_shared<FaultyFileLayer>();
    FileStore store(root, io);
    store.writeDoc("project_a", "ours").waitForFinished();
    replaceByHand(store.docPath("project_a"), "theirs");
    const FolderChanges found = store.findChanges({"project_"}, {}).result();
    ASSERT_EQ(found.documents.size(), 1u);

    io->holdWrites();
    QFuture<void> save = store.writeDoc("project_a", "ours v2");
    // A write of the same document is queued and held, so the change cannot be accepted.
    EXPECT_FALSE(store.acceptChange(found.documents[0]));
    io->releaseWrites();
    save.waitForFinished();
    EXPECT_EQ(readAll(store.docPath("project_a")), "ours v2");
    // When the held write goes through, "theirs" is kept aside before "ours v2" replaces it.
    ASSERT_EQ(conflictFiles(root).size(), 1);
    EXPECT_EQ(readAll(root + "/data/" + conflictFiles(root)[0]), "theirs");

    // A failed write leaves their version on disk and ours only in memory: not taken either.
    replaceByHand(store.docPath("project_a"), "theirs v2");
    DocChange again;
    for (const DocChange& change : store.findChanges({"project_"}, {}).result().documents)
        if (change.name == "project_a") again = change;  // beside the copy kept aside above
    ASSERT_EQ(again.bytes, QByteArray("theirs v2"));
    // Only the rename onto this document's own path fails, once, leaving "theirs v2" on disk and
    // "ours v3" only in memory.
    io->failNext(Call::rename, EACCES, 1, -1, "/data/project_a.json");
    EXPECT_THROW(store.writeDoc("project_a", "ours v3").waitForFinished(), StoreError);
    // After the failed write the change is still refused, since the store's own content never
    // reached the disk.
    EXPECT_FALSE(store.acceptChange(again));
}

}  // namespace
}  // namespace kestrova
