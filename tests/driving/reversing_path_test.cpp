// The projected path of a reversing truck and its trailer: the kinematic bicycle model's arc,
// and the trailer swung round its hitch.
#include <gtest/gtest.h>

#include <cmath>

#include "driving/reversing_path.h"

namespace {

using game::driving::reversingPath;
using game::driving::RigGeometry;

TEST(ReversingPath, StraightWheelsBackStraightForTheLengthAsked) {
    auto path = reversingPath(RigGeometry{}, 0, 9, 0.75f, true);
    ASSERT_EQ(path.rearAxle.size(), 13u);  // the start and twelve steps
    ASSERT_EQ(path.trailerAxle.size(), path.rearAxle.size());
    for (auto p : path.rearAxle) EXPECT_NEAR(p.x, 0, 1e-5f);
    EXPECT_NEAR(path.rearAxle.back().y, -9, 1e-3f);
    // The trailer, straight behind, stays straight behind its length further back.
    EXPECT_NEAR(path.trailerAxle.front().y, -8, 1e-4f);
    EXPECT_NEAR(path.trailerAxle.back().y, -17, 1e-3f);
}

TEST(ReversingPath, TheRearSwingsTheWayTheWheelsTurnOnTheArcOfTheWheelbase) {
    struct Row {
        float steer;
        float side;  // the sign of x the tail goes to
    };
    for (Row r : {Row{20, 1}, Row{-20, -1}, Row{35, 1}}) {
        RigGeometry rig;
        rig.wheelbase = 4;
        auto path = reversingPath(rig, r.steer, 6, 0.5f, false);
        EXPECT_TRUE(path.trailerAxle.empty());
        // Every point lies on the circle of radius wheelbase / tan(steer) round the turn's centre.
        float radius = rig.wheelbase / std::tan(std::fabs(r.steer) * tb::kDeg2Rad);
        tb::Vec2 centre{r.side * radius, 0};
        for (auto p : path.rearAxle) EXPECT_NEAR((p - centre).length(), radius, radius * 2e-3f) << r.steer;
        EXPECT_GT(path.rearAxle.back().x * r.side, 0.3f) << r.steer;
        EXPECT_LT(path.rearAxle.back().y, 0);
    }
}

TEST(ReversingPath, ATrailerAtAnAngleFoldsFurtherWhenBackedStraight) {
    RigGeometry rig;
    rig.hitchBehind = 1;
    // Pointing 10 degrees to the right of the truck, its axle stands off to the left ...
    auto path = reversingPath(rig, 0, 6, 0.5f, true, 10);
    ASSERT_GE(path.trailerAxle.size(), 2u);
    EXPECT_LT(path.trailerAxle.front().x, -1.0f);
    // ... and backing straight folds it on: the axle moves further out to that side.
    for (size_t i = 1; i < path.trailerAxle.size(); ++i)
        EXPECT_LT(path.trailerAxle[i].x, path.trailerAxle[i - 1].x);
}

TEST(ReversingPath, NoLengthOrStepGivesNoPath) {
    EXPECT_TRUE(reversingPath(RigGeometry{}, 10, 0, 0.5f, true).rearAxle.empty());
    EXPECT_TRUE(reversingPath(RigGeometry{}, 10, 5, 0, true).rearAxle.empty());
}

}  // namespace
