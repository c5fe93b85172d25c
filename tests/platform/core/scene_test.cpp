// Scenes through real frames: deferred loads and reloads, a missing scene, objects kept across
// loads, and the lookups over loaded scenes.
#include <gtest/gtest.h>

#include "platform/core/engine_fixture.h"

namespace tb::test {
namespace {

// Registers two scenes with one probe each, labelled after the scene, so that the journal tells
// which one is alive. Nothing is loaded yet: the functions run at each load, a reload included.
class Scenes : public EngineFixture {
protected:
    Scenes() {
        scenes["level"] = [this](Scene& s) { probe(s.createObject("Root"), "level"); };
        scenes["other"] = [this](Scene& s) { probe(s.createObject("Other"), "other"); };
    }
    // Dereferences both lookups unchecked, so "level" must be loaded, with its "Root" active.
    Probe& levelProbe() { return *engine.find("Root")->getComponent<Probe>(); }
};

struct LoadCase {
    const char* name;
    // Called from inside an update, where an immediate unload would pull the running component
    // away.
    std::function<void(Engine&)> request;
    // The scene expected to be active afterwards, which is also the label of its probe.
    const char* loaded;
};

class DeferredLoad : public Scenes, public ::testing::WithParamInterface<LoadCase> {};

// The old scene must finish its frame untouched: lateUpdate and the end-of-frame sequence still
// run, and the active scene keeps its name until then.
TEST_P(DeferredLoad, TakesEffectAtTheEndOfTheFrame) {
    const LoadCase& c = GetParam();
    ASSERT_TRUE(engine.loadSceneNow("level"));
    Probe& old = levelProbe();
    // `old` dangles once the next frame has ended; this reference is what can still be asked.
    Ref<Probe> oldRef(old);
    frames(1);
    take();
    old.on("update", [&](Probe&) { c.request(engine); });
    // Runs after the request was made in the same frame, so it shows that the request alone does
    // not switch scenes.
    old.on("lateUpdate", [&](Probe& self) { self.note("still in " + engine.activeSceneName()); });
    old.startSequence(old.noteAfter(EndOfFrame{}, "endOfFrame"));

    frames(1);
    std::string next = c.loaded;
    // For a reload `next` is "level" again, so the list reads onDisable and onDestroy of the old
    // probe, then awake and onEnable of a new one under the same label.
    EXPECT_EQ(take(), (Journal{"level:update", "level:lateUpdate", "level:still in level", "level:endOfFrame",
                               "level:onDisable", "level:onDestroy", next + ":awake", next + ":onEnable"}));
    EXPECT_EQ(engine.activeSceneName(), c.loaded);
    EXPECT_FALSE(engine.loadPending());
    EXPECT_FALSE(oldRef);
    frames(1);
    // Like other components that wake at the end of a frame, the new one starts in the following
    // frame.
    EXPECT_EQ(take(), (Journal{next + ":start", next + ":update", next + ":lateUpdate"}));
}

INSTANTIATE_TEST_SUITE_P(Scenes, DeferredLoad,
                         ::testing::Values(LoadCase{"load", [](Engine& e) { e.loadScene("other"); }, "other"},
                                           LoadCase{"reload", [](Engine& e) { e.reloadActiveScene(); },
                                                    "level"},
                                           LoadCase{"lastRequestWins",
                                                    [](Engine& e) {
                                                        // Replaced by the next request before the frame
                                                        // ends, so a scene that does not exist does no harm
                                                        // here.
                                                        e.loadScene("nowhere");
                                                        e.loadScene("other");
                                                    },
                                                    "other"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Scenes, MissingSceneLogsOneErrorAndKeepsTheCurrentOne) {
    ASSERT_TRUE(engine.loadSceneNow("level"));
    Ref<Probe> current(levelProbe());
    frames(1);
    take();
    // Only a request: the failure shows at the end of the first of the two frames. One error after
    // both proves that the request is dropped and not tried again.
    engine.loadScene("nowhere");
    frames(2);

    EXPECT_EQ(errorLines(), 1);
    EXPECT_TRUE(engine.log().contains("cannot load scene \"nowhere\": no such scene"));
    EXPECT_EQ(engine.activeSceneName(), "level");
    EXPECT_FALSE(engine.loadPending());
    ASSERT_TRUE(current);
    // Two plain frames, without onDisable or a second awake: the current scene was not torn down
    // for a load that could not succeed.
    EXPECT_EQ(take(), (Journal{"level:update", "level:lateUpdate", "level:update", "level:lateUpdate"}));

    // The immediate form reports the failure by its result as well, logs a second error and again
    // leaves the scene alone.
    EXPECT_FALSE(engine.loadSceneNow("nowhere"));
    EXPECT_EQ(errorLines(), 2);
    EXPECT_TRUE(current);
}

TEST_F(Scenes, KeptObjectsSurviveLoadsWithTheirComponentsAndSequences) {
    // Replaces the "level" that the fixture registered, as this test needs a parent with a child.
    scenes["level"] = [this](Scene& s) {
        GameObject& truck = s.createObject("Truck");
        probe(truck, "truck");
        probe(s.createObject("Cab", &truck), "cab");
    };
    ASSERT_TRUE(engine.loadSceneNow("level"));
    GameObject& cab = *engine.find("Truck/Cab");
    engine.keepAcrossLoads(cab);  // takes its root along
    Probe& truck = *engine.find("Truck")->getComponent<Probe>();
    // Started before the first frame, so its second is counted from there, across both loads.
    truck.startSequence(truck.noteAfter(WaitSeconds(1), "resumed"));
    frames(1);
    take();

    engine.loadScene("other");
    frames(1);
    engine.reloadActiveScene();
    frames(1);
    Journal j = take();
    // "truck" and "cab" tick through both loads without onDisable, onEnable or a new start. Only
    // "other" is unloaded and built anew.
    EXPECT_EQ(j, (Journal{"truck:update", "cab:update", "truck:lateUpdate", "cab:lateUpdate", "other:awake",
                          "other:onEnable", "other:start", "truck:update", "cab:update", "other:update",
                          "truck:lateUpdate", "cab:lateUpdate", "other:lateUpdate", "other:onDisable",
                          "other:onDestroy", "other:awake", "other:onEnable"}));
    // The same object at the same address, not a rebuilt one, and now part of the persistent
    // scene.
    EXPECT_EQ(engine.find("Truck/Cab"), &cab);
    EXPECT_EQ(&cab.scene(), &engine.persistentScene());
    frames(60);
    // The wait ends in frame 60, counted from its start. Had a load restarted it, it would end
    // later; had it been dropped, the list would be empty.
    EXPECT_EQ(truck.resumedAt, std::vector<long long>{60});
}

// The scene of an object follows from its parent, and setParent() has to carry that down to the
// deepest descendant, three levels below the truck here.
TEST_F(Scenes, ObjectParentedUnderAKeptObjectMovesWithItsWholeSubtree) {
    scenes["level"] = [this](Scene& s) {
        s.createObject("Truck");
        GameObject& trailer = s.createObject("Trailer");
        probe(s.createObject("Load", &s.createObject("Bed", &trailer)), "load");
    };
    ASSERT_TRUE(engine.loadSceneNow("level"));
    GameObject& truck = *engine.find("Truck");
    engine.keepAcrossLoads(truck);
    // Neither the trailer nor its descendants were marked as kept themselves. Joining the truck is
    // what moves them.
    engine.find("Trailer")->setParent(&truck);
    GameObject& load = *engine.find("Truck/Trailer/Bed/Load");
    EXPECT_EQ(&load.scene(), &engine.persistentScene());

    engine.loadScene("other");
    frames(1);
    ASSERT_EQ(engine.find("Truck/Trailer/Bed/Load"), &load);
    load.setParent(nullptr);  // a root of the scene it lives in, which is still the persistent one
    // A second load with the object as a root: had setParent(nullptr) put it into the active
    // scene, this reload would destroy it.
    engine.reloadActiveScene();
    frames(1);
    EXPECT_EQ(engine.find("/Load"), &load);
    EXPECT_EQ(&load.scene(), &engine.persistentScene());
    Journal j = take();
    EXPECT_EQ(std::count(j.begin(), j.end(), "load:onDestroy"), 0);
}

// Lookups over the loaded scenes skip inactive objects unless asked to include them.
struct Marker : Component {};
// Sits on inactive objects only, and Marker on an active one, so a lookup by type shows clearly
// whether inactive objects were searched.
struct HiddenPart : Component {};

struct LookupCase {
    const char* name;
    // Gives null when nothing is found. The test turns that into an empty path.
    std::function<GameObject*(Engine&)> lookup;
    const char* found;  // the path of the object found; empty: none
};

class Lookups : public EngineFixture, public ::testing::WithParamInterface<LookupCase> {
protected:
    // Builds Level with two branches: Truck with Cab, all active, and Hidden with Inner, inactive.
    // Keeper stands apart in the persistent scene and is made before the load, so the load has to
    // leave it alone.
    void SetUp() override {
        engine.keepAcrossLoads(engine.createObject("Keeper"));
        engine.find("Keeper")->setTag("Keeper");
        scenes["level"] = [this](Scene& s) {
            GameObject& level = s.createObject("Level");
            probe(level, "level");
            GameObject& truck = s.createObject("Truck", &level);
            truck.setTag("Player");
            probe(truck, "truck");
            s.createObject("Cab", &truck).addComponent<Marker>();
            GameObject& hidden = s.createObject("Hidden", &level);
            hidden.setActive(false);  // never active: its components never woke
            hidden.setTag("Secret");
            hidden.addComponent<HiddenPart>();
            // Active in itself and hidden only through its parent, so a lookup that checked just
            // the object's own flag would wrongly find it.
            GameObject& inner = s.createObject("Inner", &hidden);
            inner.addComponent<HiddenPart>();
            probe(inner, "inner");
        };
        ASSERT_TRUE(engine.loadSceneNow("level"));
    }
};

template <class C>
GameObject* objectOf(C* c) {
    // Passes null through, so a failed component lookup reads like a failed object lookup.
    return c ? &c->gameObject() : nullptr;
}
GameObject* named(Engine& e, const char* path) { return e.find(path); }
// Inactive objects cannot be found by path, so the hidden ones are reached from the root.
GameObject* inner(Engine& e) { return &e.find("Level")->transform().find("Hidden/Inner")->gameObject(); }

TEST_P(Lookups, FindWhatIsActiveUnlessAsked) {
    GameObject* o = GetParam().lookup(engine);
    EXPECT_EQ(o ? o->path() : std::string(), GetParam().found);
}

// Upward searches begin at the object itself. From Inner, whose own probe is inactive, the plain
// search climbs past Hidden, which has no Probe, to Level; with inactive ones included it stops at
// Inner. From Cab the nearest Probe is the one on Truck, not the one on Level.
INSTANTIATE_TEST_SUITE_P(
    Scenes, Lookups,
    ::testing::Values(
        LookupCase{"findByName", [](Engine& e) { return e.find("Cab"); }, "/Level/Truck/Cab"},
        LookupCase{"findByNameSkipsInactive", [](Engine& e) { return e.find("Inner"); }, ""},
        LookupCase{"findByPath", [](Engine& e) { return e.find("/Level/Truck/Cab"); }, "/Level/Truck/Cab"},
        LookupCase{"findByRelativePath", [](Engine& e) { return e.find("Level/Truck"); }, "/Level/Truck"},
        LookupCase{"findByPathSkipsInactive", [](Engine& e) { return e.find("Level/Hidden/Inner"); }, ""},
        LookupCase{"findByMissingPath", [](Engine& e) { return e.find("Level/Truck/Nope"); }, ""},
        LookupCase{"findInPersistentScene", [](Engine& e) { return e.find("Keeper"); }, "/Keeper"},
        LookupCase{"findWithTag", [](Engine& e) { return e.findWithTag("Player"); }, "/Level/Truck"},
        LookupCase{"findWithTagSkipsInactive", [](Engine& e) { return e.findWithTag("Secret"); }, ""},
        LookupCase{"findWithTagInPersistentScene", [](Engine& e) { return e.findWithTag("Keeper"); },
                   "/Keeper"},
        LookupCase{"findObjectOfType", [](Engine& e) { return objectOf(e.findObjectOfType<Marker>()); },
                   "/Level/Truck/Cab"},
        LookupCase{"findObjectOfTypeSkipsInactive",
                   [](Engine& e) { return objectOf(e.findObjectOfType<HiddenPart>()); }, ""},
        LookupCase{"findObjectOfTypeIncludingInactive",
                   [](Engine& e) { return objectOf(e.findObjectOfType<HiddenPart>(true)); }, "/Level/Hidden"},
        LookupCase{"findObjectsOfTypeIncludingInactive",
                   [](Engine& e) {
                       // Expects exactly the two on Hidden and Inner, the parent first, so the
                       // last one is Inner. Another count gives null and fails the comparison.
                       auto all = e.findObjectsOfType<HiddenPart>(true);
                       return all.size() == 2 ? objectOf(all.back()) : nullptr;
                   },
                   "/Level/Hidden/Inner"},
        LookupCase{"getComponentInChildren",
                   [](Engine& e) { return objectOf(named(e, "Level")->getComponentInChildren<Marker>()); },
                   "/Level/Truck/Cab"},
        LookupCase{
            "getComponentInChildrenSkipsInactive",
            [](Engine& e) { return objectOf(named(e, "Level")->getComponentInChildren<HiddenPart>()); }, ""},
        LookupCase{
            "getComponentInChildrenIncludingInactive",
            [](Engine& e) { return objectOf(named(e, "Level")->getComponentInChildren<HiddenPart>(true)); },
            "/Level/Hidden"},
        LookupCase{
            "getComponentInParent",
            [](Engine& e) { return objectOf(named(e, "Level/Truck/Cab")->getComponentInParent<Probe>()); },
            "/Level/Truck"},
        LookupCase{"getComponentInParentSkipsInactive",
                   [](Engine& e) { return objectOf(inner(e)->getComponentInParent<Probe>()); }, "/Level"},
        LookupCase{"getComponentInParentIncludingInactive",
                   [](Engine& e) { return objectOf(inner(e)->getComponentInParent<Probe>(true)); },
                   "/Level/Hidden/Inner"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tb::test

namespace tb::test {
namespace {

// An awake that looks for another object of the scene finds it, wherever the file lists it.
TEST_F(EngineFixture, EveryObjectOfALoadingSceneIsActiveBeforeTheFirstAwake) {
    // Starts out false, so the test also fails if the awake action does not run at all.
    bool foundLater = false;
    scenes["level"] = [&](Scene& s) {
        Probe& first = probe(s.createObject("First"), "first");
        // Can still be attached here because awake waits until the scene is fully built. On an
        // object created outside a load, probe() would already have run awake and the action would
        // come too late.
        first.on("awake", [&](Probe& self) { foundLater = self.engine().find("Last") != nullptr; });
        probe(s.createObject("Last"), "last");
    };
    ASSERT_TRUE(engine.loadSceneNow("level"));
    EXPECT_TRUE(foundLater);
}

}  // namespace
}  // namespace tb::test
