// Saves of one document while its write is held on the way to the disk: they fold into one
// write that follows it, the last content wins, and every caller hears back.
#include <gtest/gtest.h>

#include <QFile>
#include <condition_variable>
#include <mutex>
#include <vector>

#include "store/store.h"
#include "support/forwarding_file_layer.h"
#include "support/temp_dir.h"

namespace kestrova {
namespace {

using testing::readAll;
using testing::TempDir;

// The system's file layer whose file writes stop at a gate, and which tells what reached the
// disk's write call, in order.
class GatedFileLayer final : public testing::ForwardingFileLayer {
  public:
    void close() {
        std::lock_guard lock(mutex_);
        open_ = false;
    }
    void open() {
        {
            std::lock_guard lock(mutex_);
            open_ = true;
        }
        changed_.notify_all();
    }
    // Waits until `count` writes have reached the gate.
    void waitForArrivals(int count) {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return arrived_ >= count; });
    }
    // The contents written to the document's file, in order; `failNext` fails the next one
    // after it passed the gate.
    std::vector<QByteArray> written() const {
        std::lock_guard lock(mutex_);
        return written_;
    }
    void failNext() {
        std::lock_guard lock(mutex_);
        fail_ = true;
    }

    void writeFileDurably(const QString& path, const QByteArray& bytes) override {
        {
            std::unique_lock lock(mutex_);
            ++arrived_;
            changed_.notify_all();
            changed_.wait(lock, [this] { return open_; });
            if (fail_) {
                fail_ = false;
                throw StoreError("Could not write " + path.toStdString() + ": disk full");
            }
            if (!path.contains(u".conflict-")) written_.push_back(bytes);
        }
        real_->writeFileDurably(path, bytes);
    }

  private:
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    bool open_ = true;
    bool fail_ = false;
    int arrived_ = 0;
    std::vector<QByteArray> written_;
};

class HeldWriteTest : public ::testing::Test {
  protected:
    TempDir dir;
    std::shared_ptr<GatedFileLayer> io = std::make_shared<GatedFileLayer>();
    FileStore store{dir.path(), io};

    // Starts a save of "first" and waits until it is stopped in the middle of its write.
    QFuture<void> saveHeldInFlight() {
        io->close();
        QFuture<void> first = store.writeDoc("project_a", "first");
        io->waitForArrivals(1);
        return first;
    }
};

TEST_F(HeldWriteTest, SavesDuringAHeldWriteFoldIntoOneWriteOfTheLastContent) {
    QFuture<void> first = saveHeldInFlight();
    std::vector<QFuture<void>> later;
    for (int i = 1; i <= 50; ++i)
        later.push_back(store.writeDoc("project_a", "save " + QByteArray::number(i)));
    // Another document's save is not held up by the folded one, nor folded into it.
    QFuture<void> other = store.writeDoc("project_b", "other");
    EXPECT_FALSE(first.isFinished());
    EXPECT_FALSE(later.back().isFinished());

    io->open();
    // The folded saves complete together, the last caller's last.
    later.back().waitForFinished();
    EXPECT_TRUE(first.isFinished());
    for (const QFuture<void>& f : later) EXPECT_TRUE(f.isFinished());
    other.waitForFinished();
    EXPECT_EQ(readAll(store.docPath("project_a")), "save 50");
    EXPECT_EQ(readAll(store.docPath("project_b")), "other");
    EXPECT_EQ(io->written(), (std::vector<QByteArray>{"first", "save 50", "other"}));
    EXPECT_EQ(store.counters().docWrites, 3u);
    EXPECT_FALSE(QFile::exists(store.docPath("project_a") + ".tmp"));
}

// A read or a delete asked between two saves splits the fold: the read sees the content saved
// before it, and the delete is not skipped.
TEST_F(HeldWriteTest, AReadOrDeleteBetweenHeldSavesSeesTheSavesBeforeIt) {
    QFuture<void> first = saveHeldInFlight();
    store.writeDoc("project_a", "1");
    QFuture<void> two = store.writeDoc("project_a", "2");
    QFuture<std::optional<QByteArray>> read = store.readDoc("project_a");
    store.writeDoc("project_a", "3");
    QFuture<void> deleted = store.deleteDoc("project_a");
    QFuture<void> four = store.writeDoc("project_a", "4");
    QFuture<void> five = store.writeDoc("project_a", "5");

    io->open();
    five.waitForFinished();
    EXPECT_EQ(read.result(), QByteArray("2"));
    EXPECT_TRUE(first.isFinished() && two.isFinished() && deleted.isFinished() &&
                four.isFinished());
    EXPECT_EQ(io->written(), (std::vector<QByteArray>{"first", "2", "3", "5"}));
    EXPECT_EQ(readAll(store.docPath("project_a")), "5");
}

// The held write fails: only its own caller hears of it; the saves folded after it succeed
// and the file ends with the last of them.
TEST_F(HeldWriteTest, AHeldWriteThatFailsFailsOnlyItsOwnCaller) {
    store.writeDoc("project_a", "on disk").waitForFinished();
    io->close();
    io->failNext();
    QFuture<void> failing = store.writeDoc("project_a", "lost");
    io->waitForArrivals(2);
    QFuture<void> next = store.writeDoc("project_a", "next");
    QFuture<void> last = store.writeDoc("project_a", "last");

    io->open();
    EXPECT_THROW(failing.waitForFinished(), StoreError);
    next.waitForFinished();
    last.waitForFinished();
    EXPECT_EQ(readAll(store.docPath("project_a")), "last");
    EXPECT_EQ(store.counters().docWrites, 2u);
}

}  // namespace
}  // namespace kestrova
