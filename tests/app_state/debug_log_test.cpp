// The debug log's file: moved aside to <file>.1 when it has grown past 1 MB by the time it is
// set, and appended to otherwise.
#include <gtest/gtest.h>

#include <QFile>

#include "app_state/debug_log.h"
#include "support/temp_dir.h"

namespace kestrova {
namespace {

using testing::readAll;
using testing::TempDir;
using testing::writeAll;

constexpr qsizetype kMegabyte = 1024 * 1024;

class DebugLogTest : public ::testing::Test {
  protected:
    void TearDown() override { debugLog::setFile({}); }

    TempDir dir;
    QString log = dir.file("kestrova.log");
};

TEST_F(DebugLogTest, AFileOnlyPastOneMegabyteIsMovedAsideWhenSet) {
    struct Case {
        qsizetype size;
        bool movedAside;
    };
    for (const Case c : {Case{kMegabyte - 1, false}, Case{kMegabyte, false},
                         Case{kMegabyte + 1, true}, Case{3 * kMegabyte, true}}) {
        SCOPED_TRACE(c.size);
        const QByteArray before(c.size, 'o');
        writeAll(log, before);
        writeAll(log + ".1", "an older log");

        debugLog::setFile(log);
        debugLog::write("Could not read project_x: bad JSON");

        const QByteArray now = readAll(log);
        EXPECT_TRUE(now.endsWith(" Could not read project_x: bad JSON\n"));
        if (c.movedAside) {
            EXPECT_EQ(readAll(log + ".1"), before);
            EXPECT_EQ(now.count('\n'), 1);
            EXPECT_LT(now.size(), 100);
        } else {
            EXPECT_EQ(readAll(log + ".1"), "an older log");
            EXPECT_TRUE(now.startsWith(before));
        }
        debugLog::setFile({});
        QFile::remove(log);
        QFile::remove(log + ".1");
    }
}

// A log that grows past the limit while it is written to stays whole until the next start.
TEST_F(DebugLogTest, ALogGrowingPastTheLimitIsMovedOnlyAtTheNextSet) {
    writeAll(log, QByteArray(kMegabyte - 10, 'o'));
    debugLog::setFile(log);
    debugLog::write("first line past the limit");
    debugLog::write("second line");
    EXPECT_FALSE(QFile::exists(log + ".1"));
    const QByteArray grown = readAll(log);
    EXPECT_GT(grown.size(), kMegabyte);

    debugLog::setFile(log);
    EXPECT_EQ(readAll(log + ".1"), grown);
    EXPECT_FALSE(QFile::exists(log));
    debugLog::write("after the move");
    EXPECT_EQ(readAll(log).count('\n'), 1);
}

}  // namespace
}  // namespace kestrova
