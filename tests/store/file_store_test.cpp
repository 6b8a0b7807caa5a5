#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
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

QByteArray text(const char* s) {
    return QByteArray(s);
}

class FileStoreTest : public ::testing::Test {
  protected:
    TempDir dir;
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
    const QByteArray first = QString("{\"name\":\"Bühne — 東\"}").toUtf8();
    store->writeDoc("project_x", first).waitForFinished();
    EXPECT_EQ(store->readDoc("project_x").result(), first);

    store->writeDoc("project_x", text("{}")).waitForFinished();
    EXPECT_EQ(readAll(root + "/data/project_x.json"), text("{}"));
    EXPECT_FALSE(QFile::exists(root + "/data/project_x.json.tmp"));

    store->deleteDoc("project_x").waitForFinished();
    EXPECT_FALSE(store->readDoc("project_x").result().has_value());
    store->deleteDoc("project_x").waitForFinished();  // nothing there: no error
}

TEST_F(FileStoreTest, PhotosAreStoredUnchangedUnderTheirId) {
    auto store = openStoreAt(root);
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
    EXPECT_TRUE(QDir(dir.path()).entryList({"x*"}).isEmpty());
    EXPECT_TRUE(isSafeStoreName("project_3f2a9c1e-0000-4000-8000-000000000000"));
    EXPECT_TRUE(isSafeStoreName("report_abc_v2"));
}

TEST_F(FileStoreTest, AFailedWriteKeepsThePreviousContentAndTheNextWriteSucceeds) {
    struct Fault {
        Call call;
        int shortWrite;
    };
    for (const Fault fault :
         {Fault{Call::writeFile, -1}, Fault{Call::writeFile, 3}, Fault{Call::rename, -1}}) {
        TempDir local;
        auto io = std::make_shared<FaultyFileLayer>();
        FileStore store(local.path(), io);
        store.writeDoc("project_a", text("{\"v\":1}")).waitForFinished();
        store.writePhoto("p", text("old photo")).waitForFinished();

        io->failNext(fault.call, ENOSPC, 2, fault.shortWrite);
        EXPECT_THROW(store.writeDoc("project_a", text("{\"v\":2}")).waitForFinished(), StoreError);
        EXPECT_THROW(store.writePhoto("p", text("new photo")).waitForFinished(), StoreError);
        EXPECT_EQ(readAll(local.path() + "/data/project_a.json"), text("{\"v\":1}"));
        EXPECT_EQ(readAll(local.path() + "/photos/p.jpg"), text("old photo"));
        EXPECT_EQ(store.listDocs("project_").result(), QStringList{"project_a"});

        store.writeDoc("project_a", text("{\"v\":3}")).waitForFinished();
        EXPECT_EQ(store.readDoc("project_a").result(), text("{\"v\":3}"));
        EXPECT_FALSE(QFile::exists(local.path() + "/data/project_a.json.tmp"));
    }
}

TEST_F(FileStoreTest, ReadListAndDeleteErrorsReachTheCaller) {
    auto io = std::make_shared<FaultyFileLayer>();
    FileStore store(root, io);
    store.writeDoc("project_a", text("{}")).waitForFinished();
    io->failNext(Call::readFile, EACCES);
    EXPECT_THROW(store.readDoc("project_a").waitForFinished(), StoreError);
    io->failNext(Call::listDir, EIO);
    EXPECT_THROW(store.listDocs("project_").waitForFinished(), StoreError);
    io->failNext(Call::removeFile, EACCES);
    EXPECT_THROW(store.deleteDoc("project_a").waitForFinished(), StoreError);
    EXPECT_EQ(store.readDoc("project_a").result(), text("{}"));

    io->failNext(Call::makeDirs, EACCES);
    EXPECT_THROW(FileStore(dir.path() + "/other", io), StoreError);
}

TEST_F(FileStoreTest, AStaleTemporaryFileIsReplacedByTheNextWrite) {
    auto store = openStoreAt(root);
    writeAll(root + "/data/project_a.json.tmp", "half a docu");
    EXPECT_TRUE(store->listDocs("project_").result().isEmpty());
    store->writeDoc("project_a", text("{}")).waitForFinished();
    EXPECT_EQ(readAll(root + "/data/project_a.json"), text("{}"));
    EXPECT_FALSE(QFile::exists(root + "/data/project_a.json.tmp"));
}

TEST_F(FileStoreTest, ABurstOfSavesEndsWithTheLastContentAndCoalesces) {
    auto store = openStoreAt(root);
    std::vector<QFuture<void>> futures;
    for (int i = 0; i < 1000; ++i)
        futures.push_back(store->writeDoc("project_a", QByteArray::number(i)));
    // Every caller completes, and a caller's content or a newer one is on disk by then.
    futures[10].waitForFinished();
    EXPECT_GE(readAll(root + "/data/project_a.json").toInt(), 10);
    for (auto& f : futures) f.waitForFinished();
    EXPECT_EQ(readAll(root + "/data/project_a.json"), "999");
    EXPECT_FALSE(QFile::exists(root + "/data/project_a.json.tmp"));
    const auto writes = store->counters().docWrites;
    EXPECT_GE(writes, 1u);
    EXPECT_LE(writes, 1000u);
    RecordProperty("diskWrites", static_cast<int>(writes));
}

TEST_F(FileStoreTest, ADeleteBetweenWritesIsNotSkippedByCoalescing) {
    auto store = openStoreAt(root);
    store->writeDoc("project_a", "1");
    store->deleteDoc("project_a");
    auto last = store->writeDoc("project_a", "2");
    store->deleteDoc("project_a").waitForFinished();
    last.waitForFinished();
    EXPECT_FALSE(QFile::exists(root + "/data/project_a.json"));

    store->writeDoc("project_b", "1");
    store->deleteDoc("project_b");
    store->writeDoc("project_b", "2").waitForFinished();
    EXPECT_EQ(readAll(root + "/data/project_b.json"), "2");
}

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
