#include <gtest/gtest.h>

#include <sstream>
#include <string>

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

// The passes are printed in the order a frame runs them, each with its mean, and only when some
// were timed: the line scripts read without --pass-times stays as it was.
TEST(FrameStats, PassMeansInFrameOrder) {
    FrameStats s;
    s.add(10);
    std::ostringstream plain;
    s.print(plain);
    EXPECT_EQ(plain.str().find("mean per pass"), std::string::npos);

    for (double sky : {1.0, 3.0}) {
        s.addPart("opaque", 4);
        s.addPart("sky", sky);
    }
    s.addPart("ui", 5);
    EXPECT_DOUBLE_EQ(s.partMean("sky"), 2);
    EXPECT_DOUBLE_EQ(s.partMean("absent"), 0);
    std::ostringstream out;
    s.print(out);
    EXPECT_NE(out.str().find("mean per pass:  opaque 4.00 ms  sky 2.00 ms  ui 5.00 ms\n"), std::string::npos)
        << out.str();
}

}  // namespace
}  // namespace tb::host
