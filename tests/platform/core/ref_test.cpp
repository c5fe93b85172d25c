// References between scene objects and checked table access: what a scene fault looks like.
#include <gtest/gtest.h>

#include "platform/core/engine_fixture.h"

namespace tb::test {
namespace {

using Refs = EngineFixture;

// Three ways for a target to go: its component destroyed, its object destroyed, its scene
// reloaded.
TEST_F(Refs, EmptyOnceTheirTargetIsDestroyedOrUnloaded) {
    scenes["level"] = [](Scene& s) { s.createObject("Lamp"); };
    ASSERT_TRUE(engine.loadSceneNow("level"));
    GameObject& lamp = *engine.find("Lamp");
    Ref<GameObject> object(lamp);
    // A reference to a derived type converts to one of its base and follows the same target.
    Ref<Component> asBase(Ref<Probe>(probe(lamp, "p")));
    GameObject& spare = engine.createObject("Spare");
    Ref<GameObject> spareRef(spare);
    Ref<Probe> probeOnSpare(probe(spare, "s"));

    engine.destroy(*asBase);
    EXPECT_TRUE(asBase) << "still there until the end of the frame";
    frames(1);
    EXPECT_FALSE(asBase);
    EXPECT_TRUE(asBase == nullptr);
    // Destroying the component leaves its object, so this reference still holds.
    EXPECT_TRUE(object);

    engine.destroy(spare);
    frames(1);
    EXPECT_FALSE(spareRef);
    EXPECT_FALSE(probeOnSpare);

    // The reload builds a new "Lamp". The old reference must not latch on to it, although the name
    // is the same.
    engine.reloadActiveScene();
    frames(1);
    EXPECT_FALSE(object);
    EXPECT_NE(engine.find("Lamp"), nullptr);
}

TEST_F(Refs, DereferencingAnEmptyOneThrowsScriptError) {
    Ref<GameObject> never;
    GameObject& gone = engine.createObject("gone");
    Ref<GameObject> destroyed(gone);
    engine.destroy(gone);
    frames(1);
    // One that was never set and one whose target is gone behave alike: get() gives null, while ->
    // and * throw.
    for (const Ref<GameObject>* r : {&never, &destroyed}) {
        EXPECT_EQ(r->get(), nullptr);
        EXPECT_THROW((void)(*r)->name(), ScriptError);
        EXPECT_THROW((void)**r, ScriptError);
    }
}

// The throw leaves the action, reaches the engine as the hook's exception and is logged once per
// frame. lateUpdate still follows each time.
TEST_F(Refs, EmptyOneDereferencedInAHookIsLoggedAndTheFrameGoesOn) {
    Probe& p = probe(engine.createObject("driver"), "p");
    Ref<GameObject> trailer;
    p.on(
        "update", [&](Probe&) { trailer->setActive(false); }, true);
    frames(3);
    EXPECT_EQ(engine.log().count("Probe on /driver (update): reference to a missing or destroyed object"), 3);
    Journal j = take();
    EXPECT_EQ(std::count(j.begin(), j.end(), "p:lateUpdate"), 3);
}

struct AtCase {
    long long index;
    const char* error;  // empty: in range
};

class CheckedAt : public ::testing::TestWithParam<AtCase> {};

TEST_P(CheckedAt, ThrowsOutsideTheTable) {
    std::vector<int> wheels{10, 20, 30};
    const AtCase& c = GetParam();
    if (*c.error == 0) {
        // Adding through the result shows that at() returns the element itself and not a copy: for
        // index 2, 30 becomes 31, which is 10 * 3 + 1.
        tb::at(wheels, c.index, "wheels") += 1;
        EXPECT_EQ(wheels[size_t(c.index)], 10 * (c.index + 1) + 1);
        return;
    }
    try {
        tb::at(wheels, c.index, "wheels");
        // Reached only if at() did not throw.
        ADD_FAILURE() << "no error for index " << c.index;
    } catch (const ScriptError& e) {
        EXPECT_STREQ(e.what(), c.error);
    }
}

// 1LL << 40 has its low 32 bits all zero, so an index narrowed to 32 bits would turn into 0 and
// pass. The -1 must be reported as it was given, not as a huge unsigned number.
INSTANTIATE_TEST_SUITE_P(Refs, CheckedAt,
                         ::testing::Values(AtCase{0, ""}, AtCase{2, ""},
                                           AtCase{3, "index 3 outside wheels of 3"},
                                           AtCase{-1, "index -1 outside wheels of 3"},
                                           AtCase{1LL << 40, "index 1099511627776 outside wheels of 3"}));

// Also covers a const table and a call without the table's name.
TEST(CheckedAtEmpty, ThrowsForAnyIndex) {
    const std::vector<std::string> none;
    EXPECT_THROW(tb::at(none, 0), ScriptError);
}

}  // namespace
}  // namespace tb::test
