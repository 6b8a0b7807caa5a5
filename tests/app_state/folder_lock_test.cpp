#include <gtest/gtest.h>

#include <QFile>
#include <cstdio>

#include "store/folder_lock.h"
#include "support/temp_dir.h"

namespace kestrova {
namespace {

TEST(FolderLock, OneHolderAtATimeAndReleasedWhenDropped) {
    testing::TempDir dir;
    auto first = FolderLock::tryAcquire(dir.path());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(FolderLock::tryAcquire(dir.path()), nullptr);
    first.reset();
    EXPECT_NE(FolderLock::tryAcquire(dir.path()), nullptr);
}

// A file-syncing tool may put another machine's ".lock" in place of this one's; a second
// program on this machine is still kept out.
TEST(FolderLock, ALockFileReplacedByASyncingToolStillKeepsASecondWriterOut) {
    testing::TempDir dir;
    auto held = FolderLock::tryAcquire(dir.path());
    ASSERT_NE(held, nullptr);
    testing::writeAll(dir.file("other-machine.lock"), "");
    ASSERT_EQ(std::rename(QFile::encodeName(dir.file("other-machine.lock")).constData(),
                          QFile::encodeName(dir.file(".lock")).constData()),
              0);
    EXPECT_EQ(FolderLock::tryAcquire(dir.path()), nullptr);
    held.reset();
    EXPECT_NE(FolderLock::tryAcquire(dir.path()), nullptr);
}

}  // namespace
}  // namespace kestrova
