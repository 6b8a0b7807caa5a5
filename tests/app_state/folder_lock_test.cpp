#include <gtest/gtest.h>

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

}  // namespace
}  // namespace kestrova
