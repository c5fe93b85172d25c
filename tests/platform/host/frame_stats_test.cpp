#include <gtest/gtest.h>

#include "platform/host/frame_stats.h"

namespace tb::host {
namespace {

TEST(FrameStats, PercentilesByNearestRank) {
    FrameStats s;
    EXPECT_EQ(s.percentile(50), 0);
    for (double ms : {9.0, 1.0, 5.0, 3.0, 7.0, 2.0, 4.0, 6.0, 8.0, 10.0}) s.add(ms);
    EXPECT_EQ(s.percentile(50), 5);
    EXPECT_EQ(s.percentile(90), 9);
    EXPECT_EQ(s.percentile(100), 10);
    EXPECT_EQ(s.percentile(0), 1);
    EXPECT_GT(residentMegabytes(), 0);
}

}  // namespace
}  // namespace tb::host
