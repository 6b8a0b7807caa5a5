#include <gtest/gtest.h>

#include "app_state/photo_cache.h"

namespace kestrova {
namespace {

TEST(PhotoCache, EvictsTheLeastRecentlyUsedBeyondTheBudget) {
    PhotoCache cache(10);
    cache.put("a", "aaaa");
    cache.put("b", "bbbb");
    ASSERT_TRUE(cache.find("a").has_value());  // a is now the most recent
    cache.put("c", "cccc");                    // 12 bytes: b goes
    EXPECT_FALSE(cache.find("b").has_value());
    EXPECT_EQ(cache.find("a"), QByteArray("aaaa"));
    EXPECT_EQ(cache.find("c"), QByteArray("cccc"));
    EXPECT_EQ(cache.totalBytes(), 8);

    cache.put("huge", QByteArray(11, 'x'));  // larger than the whole budget: not kept
    EXPECT_FALSE(cache.find("huge").has_value());
    EXPECT_EQ(cache.totalBytes(), 8);

    cache.put("a", "a");  // replacing updates the total
    EXPECT_EQ(cache.totalBytes(), 5);
    cache.remove("c");
    EXPECT_EQ(cache.totalBytes(), 1);
}

TEST(PhotoCache, RemembersMissingFilesUntilBytesArrive) {
    PhotoCache cache(10);
    cache.markMissing("m");
    EXPECT_EQ(cache.find("m"), QByteArray());
    for (int i = 0; i < 5; ++i) cache.put(QString::number(i), "12345");  // eviction churn
    EXPECT_EQ(cache.find("m"), QByteArray());
    cache.put("m", "now");
    EXPECT_EQ(cache.find("m"), QByteArray("now"));
}

}  // namespace
}  // namespace kestrova
