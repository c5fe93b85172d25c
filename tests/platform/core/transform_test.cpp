// World poses through chains of parents with rotation and scale, written out by hand. Axes: x
// right, y up, z forward; +90 degrees about y turns forward (0,0,1) to (1,0,0), +90 about x
// turns it to (0,-1,0).
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "platform/core/engine_fixture.h"

namespace tb::test {
namespace {

// Defaults to no offset, no turn and unit scale, so the tables can leave out trailing members:
// `{{10, 0, 0}}` is a pure translation. Angles are in degrees.
struct Pose {
    Vec3 position{};
    Vec3 euler{};
    Vec3 scale = Vec3::one();
};

::testing::AssertionResult near(Vec3 actual, Vec3 expected) {
    // The tolerance is an absolute distance, wide enough for float rounding in the rotations but
    // far below the whole and half units in the tables.
    if (distance(actual, expected) < 1e-4f) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") instead of (" << expected.x
           << ", " << expected.y << ", " << expected.z << ")";
}

class Transforms : public EngineFixture {
protected:
    // A chain of objects, each the child of the one before; returns the last.
    GameObject& chain(const std::vector<Pose>& poses) {
        // Null puts the first object at the scene's root. The list needs at least one pose,
        // because the last object is returned by reference.
        GameObject* at = nullptr;
        for (const Pose& p : poses) {
            // The counter runs on across calls, so two chains built in one test do not share
            // names.
            at = &engine.createObject("level" + std::to_string(count_++), at);
            place(*at, p);
        }
        return *at;
    }
    // Sets local values only, so what a pose means in the world depends on the parents already
    // above the object.
    static void place(GameObject& o, const Pose& p) {
        o.transform().setLocalPosition(p.position);
        o.transform().setLocalEulerAngles(p.euler);
        o.transform().setLocalScale(p.scale);
    }
    int count_ = 0;
};

// The chain holds local poses, while `position`, `forward` and `up` are the world values expected
// of its last object.
struct ChainCase {
    const char* name;
    std::vector<Pose> chain;  // root first
    Vec3 position, forward, up;
};

class WorldPose : public Transforms, public ::testing::WithParamInterface<ChainCase> {};

TEST_P(WorldPose, ComposesEveryParent) {
    const ChainCase& c = GetParam();
    Transform& leaf = chain(c.chain).transform();
    EXPECT_TRUE(near(leaf.position(), c.position));
    // Directions take on the parents' rotations but stay at unit length: under a parent scaled by
    // 2 the expected forward is still (1, 0, 0).
    EXPECT_TRUE(near(leaf.forward(), c.forward));
    EXPECT_TRUE(near(leaf.up(), c.up));
    // The inverse takes the world position back to the leaf's own origin.
    EXPECT_TRUE(near(leaf.inverseTransformPoint(c.position), Vec3{}));
}

// In `threeLevels` the root at height 5 is turned by 90 degrees, so the 10 forward of its child
// becomes 10 along x: (10, 5, 0). The second turn makes 180 in total, so the leaf's 1 forward
// points along -z and gives (10, 5, -1). In `pitchUnderHeading` the child pitches first and the
// root turns the result: up goes to forward and then to (1, 0, 0).
INSTANTIATE_TEST_SUITE_P(
    Transforms, WorldPose,
    ::testing::Values(
        ChainCase{"root", {{{1, 2, 3}, {0, 90, 0}}}, {1, 2, 3}, {1, 0, 0}, {0, 1, 0}},
        ChainCase{"translatedParent", {{{10, 0, 0}}, {{0, 1, 0}}}, {10, 1, 0}, {0, 0, 1}, {0, 1, 0}},
        ChainCase{"rotatedParent", {{{10, 0, 0}, {0, 90, 0}}, {{0, 0, 1}}}, {11, 0, 0}, {1, 0, 0}, {0, 1, 0}},
        ChainCase{"scaledRotatedParent",
                  {{{}, {0, 90, 0}, {2, 2, 2}}, {{0, 0, 1}}},
                  {2, 0, 0},
                  {1, 0, 0},
                  {0, 1, 0}},
        ChainCase{"threeLevels",
                  {{{0, 5, 0}, {0, 90, 0}}, {{0, 0, 10}, {0, 90, 0}}, {{0, 0, 1}}},
                  {10, 5, -1},
                  {0, 0, -1},
                  {0, 1, 0}},
        ChainCase{"pitchUnderHeading",
                  {{{}, {0, 90, 0}}, {{}, {90, 0, 0}}, {{0, 0, 2}}},
                  {0, -2, 0},
                  {0, -1, 0},
                  {1, 0, 0}},
        // Each parent scales along its own axes: the x stretch applies after the child's turn.
        ChainCase{"stretchedAboveATurnedParent",
                  {{{}, {}, {2, 1, 1}}, {{}, {0, 90, 0}}, {{0, 0, 1}}},
                  {2, 0, 0},
                  {1, 0, 0},
                  {0, 1, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

// Setting a world position and rotation under a parent solves for the local ones.
struct SetWorldCase {
    const char* name;
    Pose parent;
    Vec3 worldPosition;
    Vec3 localPosition;
    Vec3 localForward;  // after setting the world rotation to none
};

class SetWorld : public Transforms, public ::testing::WithParamInterface<SetWorldCase> {};

// Works backwards from the world pose: take off the parent's position, undo its rotation, then
// divide by its scale. Reading the world values back shows that the local ones really lead there.
TEST_P(SetWorld, SolvesForTheLocalPose) {
    const SetWorldCase& c = GetParam();
    Transform& child = chain({c.parent, {}}).transform();
    child.setPosition(c.worldPosition);
    // Comes after the position on purpose: turning the child must not move it, which the check of
    // `position()` below confirms.
    child.setRotation(Quat::identity());
    EXPECT_TRUE(near(child.localPosition(), c.localPosition));
    EXPECT_TRUE(near(child.localRotation() * Vec3::forward(), c.localForward));
    EXPECT_TRUE(near(child.position(), c.worldPosition));
    EXPECT_TRUE(near(child.forward(), Vec3::forward()));
}

// In `turnedAndScaled`, (10, 0, 4) less the parent's position is (0, 0, 4). Undoing the 90 degree
// turn gives (-4, 0, 0), and halving gives (-2, 0, 0). In `stretchedAndTurned` the offset along
// world z lies on the parent's own x axis, so it is divided by the stretch of 2 and not by the z
// scale of 1.
INSTANTIATE_TEST_SUITE_P(
    Transforms, SetWorld,
    ::testing::Values(
        SetWorldCase{
            "turnedAndScaled", {{10, 0, 0}, {0, 90, 0}, {2, 2, 2}}, {10, 0, 4}, {-2, 0, 0}, {-1, 0, 0}},
        SetWorldCase{"pitched", {{}, {90, 0, 0}}, {0, -3, 0}, {0, 0, 3}, {0, 1, 0}},
        SetWorldCase{"stretchedAndTurned", {{}, {0, 90, 0}, {2, 1, 1}}, {0, 0, 4}, {-2, 0, 0}, {-1, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

// Reparenting keeps the world pose and solves for the local one under the new parent.
struct ReparentCase {
    const char* name;
    std::optional<Pose> from, to;  // none: the scene's root
    Vec3 localPosition, localForward;
};

class Reparent : public Transforms, public ::testing::WithParamInterface<ReparentCase> {};

// Covers moves between the root and a parent in both directions, and from one parent to another. A
// missing pose becomes a null parent, which stands for the root in both `createObject` and
// `setParent`.
TEST_P(Reparent, KeepsTheWorldPose) {
    const ReparentCase& c = GetParam();
    GameObject* from = c.from ? &chain({*c.from}) : nullptr;
    GameObject* to = c.to ? &chain({*c.to}) : nullptr;
    GameObject& child = engine.createObject("child", from);
    // These set the world pose while the child is still under `from`, so its local values there
    // depend on that parent and have to be solved anew by the move.
    child.transform().setPosition({1, 2, 3});
    child.transform().setEulerAngles({0, 90, 0});

    child.setParent(to);
    EXPECT_EQ(child.parent(), to);
    EXPECT_TRUE(near(child.transform().position(), {1, 2, 3}));
    EXPECT_TRUE(near(child.transform().forward(), {1, 0, 0}));
    EXPECT_TRUE(near(child.transform().localPosition(), c.localPosition));
    EXPECT_TRUE(near(child.transform().localRotation() * Vec3::forward(), c.localForward));
}

// Maps a local (x, y, z) to the world as (5 + 2z, 2y, -2x), which is handy for checking the rows
// below.
const Pose kTurnedParent{{5, 0, 0}, {0, 90, 0}, {2, 2, 2}};

// Under `kTurnedParent`, local (-1.5, 1, -2) gives (5 - 4, 2, 3) = (1, 2, 3). The first and last
// rows expect the same local pose, because only the world pose counts and not the parent left
// behind.
INSTANTIATE_TEST_SUITE_P(
    Transforms, Reparent,
    ::testing::Values(ReparentCase{"rootToParent", std::nullopt, kTurnedParent, {-1.5f, 1, -2}, {0, 0, 1}},
                      ReparentCase{"parentToRoot", kTurnedParent, std::nullopt, {1, 2, 3}, {1, 0, 0}},
                      ReparentCase{
                          "parentToParent", Pose{{}, {90, 0, 0}}, kTurnedParent, {-1.5f, 1, -2}, {0, 0, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Transforms, ReparentingWithoutKeepingThePoseKeepsTheLocalOne) {
    GameObject& parent = chain({kTurnedParent});
    GameObject& child = engine.createObject("child");
    child.transform().setLocalPosition({1, 2, 3});
    child.transform().setLocalEulerAngles({0, 90, 0});
    // With false the local values stay as they are and the world pose changes. Local (1, 2, 3) is
    // doubled to (2, 4, 6), turned to (6, 4, -2) and moved by 5 to (11, 4, -2). The two 90 degree
    // turns add up to 180, so forward is (0, 0, -1).
    child.setParent(&parent, false);
    EXPECT_TRUE(near(child.transform().position(), {11, 4, -2}));
    EXPECT_TRUE(near(child.transform().forward(), {0, 0, -1}));
}

// Such a move would close a loop in the hierarchy. It has to be refused before anything changes,
// so both parent links are checked after the throw.
TEST_F(Transforms, ParentingUnderItsOwnChildIsRefused) {
    GameObject& top = engine.createObject("top");
    GameObject& below = engine.createObject("below", &top);
    EXPECT_THROW(top.setParent(&below), ScriptError);
    EXPECT_EQ(top.parent(), nullptr);
    EXPECT_EQ(below.parent(), &top);
}

}  // namespace
}  // namespace tb::test
