// The lifecycle of components through real frames: creation, enabling, start, ticks, physics
// steps, deferred destruction, spawning mid-frame, deactivation, throwing hooks, and the order of
// the phases of one frame.
#include <gtest/gtest.h>

#include "platform/core/engine_fixture.h"

namespace tb::test {
namespace {

using Lifecycle = EngineFixture;

// The journal holds what two probes on separate objects note. take() hands it over and empties it,
// so each expected list covers just the steps since the take() before it. The lists pin two
// things: creation order within a phase, and that a phase finishes for both components before the
// next begins, so "b:start" comes before "a:update".
TEST_F(Lifecycle, EveryComponentStartsBeforeAnyUpdateOfTheFirstFrame) {
    GameObject& o = engine.createObject("o");
    probe(o, "a");
    probe(engine.createObject("p"), "b");
    // No frame has run yet: awake and onEnable come as soon as a component is added to an active
    // object, while start waits for the next frame.
    EXPECT_EQ(take(), (Journal{"a:awake", "a:onEnable", "b:awake", "b:onEnable"}));

    frames(1);
    EXPECT_EQ(take(),
              (Journal{"a:start", "b:start", "a:update", "b:update", "a:lateUpdate", "b:lateUpdate"}));
    frames(1);
    EXPECT_EQ(take(), (Journal{"a:update", "b:update", "a:lateUpdate", "b:lateUpdate"}));
}

TEST_F(Lifecycle, LeavingTheGameFlushesTheSaveAndTellsTheEnabledComponents) {
    probe(engine.createObject("o"), "a");
    // The second component is disabled before the pause, so its label must be missing from both
    // lists below. Its own awake, onEnable and onDisable go with the take() that follows the first
    // frame.
    probe(engine.createObject("p"), "off").setEnabled(false);
    frames(1);
    take();
    // The count is compared with its value just before the pause, so flushes made earlier do not
    // matter. Pausing adds one; resuming adds none.
    const int before = store.flushes;
    engine.setApplicationPaused(true);
    EXPECT_EQ(store.flushes, before + 1) << "a player who leaves may never come back";
    EXPECT_EQ(take(), (Journal{"a:paused"}));
    engine.setApplicationPaused(false);
    EXPECT_EQ(store.flushes, before + 1);
    EXPECT_EQ(take(), (Journal{"a:resumed"}));
}

TEST_F(Lifecycle, ComponentLeftDisabledByTheSceneAwakesButStartsOnlyOnceEnabled) {
    Probe* later = nullptr;
    // The build function runs inside loadSceneNow(), and the captured locals are filled from
    // there. `later` may be used only once the load has succeeded, which is why the load is
    // asserted.
    scenes["level"] = [&](Scene& s) {
        GameObject& o = s.createObject("o");
        later = &probe(o, "d");
        // Components wake only after the build function has returned, so disabling `d` here comes
        // before its first onEnable. That is why the list after the load has "d:awake" with
        // neither onEnable nor onDisable.
        later->setEnabled(false);
        // Enables `d` during its update of the third frame.
        probe(o, "e").on(
            "update",
            [&](Probe& e) {
                // Frames count from 1, so this hits the single frame run after frames(2). By then
                // the update pass has gone past `d`, which was created before `e`.
                if (e.time().frameCount == 3) later->setEnabled(true);
            },
            true);
    };
    ASSERT_TRUE(engine.loadSceneNow("level"));
    EXPECT_EQ(take(), (Journal{"d:awake", "e:awake", "e:onEnable"}));

    frames(2);
    EXPECT_EQ(take(), (Journal{"e:start", "e:update", "e:lateUpdate", "e:update", "e:lateUpdate"}));
    frames(1);
    // onEnable comes at once, in the middle of the update pass, but `d` gets neither update nor
    // lateUpdate in this frame because it has not started. Its start opens the fourth frame, and
    // from then on it ticks ahead of `e` again.
    EXPECT_EQ(take(), (Journal{"e:update", "d:onEnable", "e:lateUpdate"}));
    frames(1);
    EXPECT_EQ(take(), (Journal{"d:start", "d:update", "e:update", "d:lateUpdate", "e:lateUpdate"}));

    // Off and on again between two frames: both callbacks are delivered rather than cancelling
    // out, and no second start follows.
    later->setEnabled(false);
    later->setEnabled(true);
    frames(1);
    EXPECT_EQ(take(),
              (Journal{"d:onDisable", "d:onEnable", "d:update", "e:update", "d:lateUpdate", "e:lateUpdate"}));
}

TEST_F(Lifecycle, DeactivatedObjectIsDisabledAndComesBackWithoutASecondAwakeOrStart) {
    GameObject& parent = engine.createObject("parent");
    probe(parent, "p");
    probe(engine.createObject("child", &parent), "c");
    GameObject& sleeper = engine.createObject("sleeper", &parent);
    // Deactivated before its probe is added, so the probe does not even awake. Its first awake
    // comes when the object is first activated, near the end of the test.
    sleeper.setActive(false);
    probe(sleeper, "s");
    frames(1);
    take();

    // Deactivating the parent reaches the child's component too, parent first. The sleeper stays
    // silent: a component that was not enabled has nothing to disable.
    parent.setActive(false);
    EXPECT_EQ(take(), (Journal{"p:onDisable", "c:onDisable"}));
    frames(2);
    EXPECT_EQ(take(), Journal{});

    parent.setActive(true);
    EXPECT_EQ(take(), (Journal{"p:onEnable", "c:onEnable"}));  // the sleeper stays inactive on its own
    frames(1);
    EXPECT_EQ(take(), (Journal{"p:update", "c:update", "p:lateUpdate", "c:lateUpdate"}));

    // The late first activation runs the full sequence: awake and onEnable inside setActive(),
    // then start at the head of the next frame, before the updates of components that started long
    // ago.
    sleeper.setActive(true);
    EXPECT_EQ(take(), (Journal{"s:awake", "s:onEnable"}));
    frames(1);
    EXPECT_EQ(take(), (Journal{"s:start", "p:update", "c:update", "s:update", "p:lateUpdate", "c:lateUpdate",
                               "s:lateUpdate"}));
}

TEST_F(Lifecycle, ComponentAddedDuringAnUpdateAwakesAtOnceAndTicksFromTheNextFrame) {
    GameObject& o = engine.createObject("o");
    // The action runs once, so a single `n` is added although `a` updates in both frames. It is
    // added while the update pass is under way, which is the case under test: the list being
    // walked grows.
    probe(o, "a").on("update", [&](Probe&) { probe(o, "n"); });
    take();
    frames(1);
    // `n` wakes inside the update of `a` but is left out of the rest of this frame, lateUpdate
    // included. Its start comes first in the next frame, so it does not tick unstarted.
    EXPECT_EQ(take(), (Journal{"a:start", "a:update", "n:awake", "n:onEnable", "a:lateUpdate"}));
    frames(1);
    EXPECT_EQ(take(), (Journal{"n:start", "a:update", "n:update", "a:lateUpdate", "n:lateUpdate"}));
}

// Components that override only some of the frame hooks, as most do. Each notes its ticks in
// the journal.
class Noter : public Component {
public:
    // Set by HookLists::noter() after addComponent() has returned. A subclass must therefore not
    // note from awake or onEnable: on an active object both have already run by then, with this
    // pointer still null.
    Journal* journal = nullptr;
    // The label is the name of the owning object, where a Probe carries a label of its own.
    // Objects in one test need different names for the journal to tell them apart.
    void note(const char* hook) { journal->push_back(name() + ":" + hook); }
};
class OnlyFixed : public Noter {
public:
    void fixedUpdate() override { note("fixedUpdate"); }
};
class OnlyLate : public Noter {
public:
    void lateUpdate() override { note("lateUpdate"); }
};
class Ticking : public Noter {
public:
    void update() override { note("update"); }
};
// Declares no hook itself. The update it inherits from Ticking must still count as overridden, or
// its ticks would be lost.
class TickingByItsBase : public Ticking {};
// The override is private, so code outside the class cannot name it, though a virtual call through
// the base still reaches it.
class TicksInPrivate : public Noter {
    void update() override { note("update"); }
};
// Overrides start but no frame hook, so its mask is 0. It must still be started, as a start does
// not depend on the frame hooks.
class NeverTicks : public Noter {
public:
    void start() override { note("start"); }
};

// The masks are worked out at compile time from the type alone, so a wrong one stops the build
// before a test runs. The private override is tested with & rather than ==, which leaves open
// whether other bits are set as well.
static_assert(frameHooksOf<OnlyFixed>() == kFixedUpdateHook);
static_assert(frameHooksOf<OnlyLate>() == kLateUpdateHook);
static_assert(frameHooksOf<TickingByItsBase>() == kUpdateHook);
static_assert(frameHooksOf<TicksInPrivate>() & kUpdateHook, "a hook it cannot see counts as overridden");
static_assert(frameHooksOf<NeverTicks>() == 0);
static_assert(frameHooksOf<Probe>() == kEveryFrameHook);

class HookLists : public EngineFixture {
protected:
    // Creates an object with one component of type T and joins it to the fixture's journal. The
    // reference stays valid only until the component is destroyed.
    template <class T>
    T& noter(const std::string& name) {
        T& c = engine.createObject(name).addComponent<T>();
        c.journal = &journal;
        return c;
    }
};

// One component of each shape, with the Probe overriding all the frame hooks. Within a phase the
// order is that of creation, whatever the type: "late" was created first, so its lateUpdate comes
// before that of "p".
TEST_F(HookLists, EachHookReachesTheTypesThatHaveItInCreationOrder) {
    engine.setFixedDeltaTime(kFrame);  // one step a frame
    noter<OnlyLate>("late");
    probe(engine.createObject("probe"), "p");
    noter<OnlyFixed>("fixed");
    noter<TickingByItsBase>("inherited");
    noter<NeverTicks>("quiet");
    noter<TicksInPrivate>("private");
    // Drops the awake and onEnable of the Probe. The other types do not note these two.
    take();
    frames(1);
    EXPECT_EQ(take(), (Journal{"p:start", "quiet:start", "p:fixedUpdate", "fixed:fixedUpdate", "p:update",
                               "inherited:update", "private:update", "late:lateUpdate", "p:lateUpdate"}));
}

// Removes, disables, adds and re-enables components of two hook lists in turn, and checks after
// each change that the remaining ones still tick in creation order.
TEST_F(HookLists, ComponentsGoingAndComingKeepTheirPlaceInEveryList) {
    Ticking& first = noter<Ticking>("first");
    noter<Ticking>("second");
    OnlyLate& third = noter<OnlyLate>("third");
    Ticking& fourth = noter<Ticking>("fourth");
    frames(1);
    take();

    // Destruction waits for the end of the frame, so "first" still updates in the frame that
    // follows. The gap it leaves is at the front of the update list, which moves the place of
    // those behind it.
    engine.destroy(first.gameObject());
    frames(1);
    EXPECT_EQ(take(), (Journal{"first:update", "second:update", "fourth:update", "third:lateUpdate"}));
    // After the lists closed the gap: the places they keep for each component must still be right.
    engine.destroy(fourth);
    // "third" is disabled while "fifth" joins behind it. When it is enabled again it must return
    // to its place ahead of "fifth", by creation and not by the time of enabling.
    third.setEnabled(false);
    noter<OnlyLate>("fifth");
    frames(1);
    EXPECT_EQ(take(), (Journal{"second:update", "fourth:update", "fifth:lateUpdate"}));
    third.setEnabled(true);
    frames(1);
    EXPECT_EQ(take(), (Journal{"second:update", "third:lateUpdate", "fifth:lateUpdate"}));
}

// A scene loaded at once from a start unloads components whose own starts are in the same batch.
TEST_F(Lifecycle, SceneLoadedFromAStartDropsTheStartsOfWhatItUnloaded) {
    // The keeper's component triggers the load from its own start, so its object has to outlive
    // that load. It was also created before "y", which puts its start ahead of the one for "y" in
    // the batch.
    GameObject& keeper = engine.createObject("keeper");
    engine.keepAcrossLoads(keeper);
    probe(keeper, "k").on("start", [&](Probe&) { engine.loadSceneNow("b"); });
    scenes["a"] = [&](Scene& s) { probe(s.createObject("y"), "y"); };
    scenes["b"] = [&](Scene& s) { probe(s.createObject("n"), "n"); };
    // "y" is now awake and waiting for its start, in the same batch as the start of "k".
    ASSERT_TRUE(engine.loadSceneNow("a"));
    take();
    frames(1);
    // The load takes effect inside "k:start": "y" is disabled and destroyed at once, and no
    // "y:start" may follow. "n" wakes in the same frame, but its start is left for the next one,
    // while "k" goes on with its update.
    EXPECT_EQ(take(), (Journal{"k:start", "y:onDisable", "y:onDestroy", "n:awake", "n:onEnable", "k:update",
                               "k:lateUpdate"}));
    frames(1);
    EXPECT_EQ(take(), (Journal{"n:start", "k:update", "n:update", "k:lateUpdate", "n:lateUpdate"}));
}

// What a component destroyed during an update leaves behind: the target and what goes with it
// live to the end of the frame, then get onDisable and onDestroy, children before parents.
struct DestroyCase {
    const char* name;
    // True destroys object `b` with both its probes and its child "bc"; false destroys only the
    // first probe on it.
    bool wholeObject;
    // What follows the usual ticks of the frame in which destroy() was called.
    Journal endOfFrame;
    // The whole journal of the frame after that, which shows who is left to tick.
    Journal nextFrame;
};

class DeferredDestruction : public EngineFixture, public ::testing::WithParamInterface<DestroyCase> {};

// Destroys from inside an update, then looks at the same frame, at the references after it, and at
// the next frame.
TEST_P(DeferredDestruction, TakesEffectAtTheEndOfTheFrame) {
    const DestroyCase& c = GetParam();
    GameObject& a = engine.createObject("a");
    GameObject& b = engine.createObject("b");
    Probe& pa = probe(a, "a");
    Probe& pb = probe(b, "b");
    Probe& pb2 = probe(b, "b2");
    Probe& pc = probe(engine.createObject("bc", &b), "bc");
    // References to the targets and to what hangs on them. After the frame the plain C++
    // references to destroyed objects dangle, so the checks below use only these.
    Ref<GameObject> objectB(b), objectC(pc.gameObject());
    Ref<Probe> refB(pb), refB2(pb2), refC(pc);
    frames(1);
    take();

    // `a` was created first, so it destroys before `b` has had its update. That "b:update" and
    // "b:lateUpdate" still appear proves that the target lives on to the end of the frame.
    pa.on("update", [&](Probe&) {
        if (c.wholeObject)
            engine.destroy(b);
        else
            engine.destroy(pb);
    });
    // Runs in both frames and asks the reference each time: "b still there" in the frame of the
    // destroy() call, "b gone" in the next.
    pa.on(
        "lateUpdate", [&](Probe& self) { self.note(refB ? "b still there" : "b gone"); }, true);
    frames(1);
    Journal expected{"a:update",        "b:update",     "b2:update",     "bc:update",    "a:lateUpdate",
                     "a:b still there", "b:lateUpdate", "b2:lateUpdate", "bc:lateUpdate"};
    // The ticks are the same in both cases, as nothing has gone yet. Only the tail differs.
    expected.insert(expected.end(), c.endOfFrame.begin(), c.endOfFrame.end());
    EXPECT_EQ(take(), expected);

    // The first probe on `b` is gone in both cases. The object, its second probe and the child
    // survive just when the single component was destroyed.
    EXPECT_FALSE(refB);
    EXPECT_EQ(bool(objectB), !c.wholeObject);
    EXPECT_EQ(bool(refB2), !c.wholeObject);
    EXPECT_EQ(bool(objectC), !c.wholeObject);
    EXPECT_EQ(bool(refC), !c.wholeObject);
    frames(1);
    EXPECT_EQ(take(), c.nextFrame);
}

// For the whole object, the child's probe goes first, then the two on `b` in the order they were
// added, each getting onDisable and onDestroy before the next one's turn.
INSTANTIATE_TEST_SUITE_P(Lifecycle, DeferredDestruction,
                         ::testing::Values(DestroyCase{"object",
                                                       true,
                                                       {"bc:onDisable", "bc:onDestroy", "b:onDisable",
                                                        "b:onDestroy", "b2:onDisable", "b2:onDestroy"},
                                                       {"a:update", "a:lateUpdate", "a:b gone"}},
                                           DestroyCase{"component",
                                                       false,
                                                       {"b:onDisable", "b:onDestroy"},
                                                       {"a:update", "b2:update", "bc:update", "a:lateUpdate",
                                                        "a:b gone", "b2:lateUpdate", "bc:lateUpdate"}}),
                         [](const auto& info) { return std::string(info.param.name); });

// fixedUpdate runs once per whole fixed step of scaled time, 0.02 s here.
struct StepCase {
    const char* name;
    // Seconds of real time passed to each frame, before the time scale is applied.
    double frameTime;
    double timeScale;
    int frames;
    // Fixed steps expected over all the frames together, not per frame.
    int steps;
};

class FixedSteps : public EngineFixture, public ::testing::WithParamInterface<StepCase> {};

TEST_P(FixedSteps, FollowScaledTime) {
    const StepCase& c = GetParam();
    engine.setFixedDeltaTime(0.02);
    engine.setTimeScale(c.timeScale);
    probe(engine.createObject("o"), "p");
    // Calls frame() directly because the frame length varies from case to case.
    for (int i = 0; i < c.frames; ++i) engine.frame(c.frameTime);
    Journal j = take();
    EXPECT_EQ(std::count(j.begin(), j.end(), "p:fixedUpdate"), c.steps);
    EXPECT_EQ(std::count(j.begin(), j.end(), "p:update"), c.frames);  // ticks go on when time is frozen
}

// Time short of a step is carried over: 1/60 s is less than 0.02 and gives no step, two frames
// make 0.033 and give one, three make 0.05 and give two. Sixty frames are one second, so 50 steps,
// 100 at double speed and 25 at half. A stall of 3 s counts as 0.25 s, which holds 12 whole steps.
INSTANTIATE_TEST_SUITE_P(Lifecycle, FixedSteps,
                         ::testing::Values(StepCase{"firstFrameIsShortOfAStep", 1.0 / 60, 1, 1, 0},
                                           StepCase{"secondFrameCompletesOne", 1.0 / 60, 1, 2, 1},
                                           StepCase{"threeFramesMakeTwo", 1.0 / 60, 1, 3, 2},
                                           StepCase{"oneSecond", 1.0 / 60, 1, 60, 50},
                                           StepCase{"frozen", 1.0 / 60, 0, 60, 0},
                                           StepCase{"doubleSpeed", 1.0 / 60, 2, 60, 100},
                                           StepCase{"halfSpeed", 1.0 / 60, 0.5, 60, 25},
                                           StepCase{"stallIsCappedAtAQuarterSecond", 3.0, 1, 1, 12}),
                         [](const auto& info) { return std::string(info.param.name); });

// A hook that throws is logged in one line naming the component, its object and the hook, and
// everything else goes on: the other component, and the thrower's own later hooks.
struct ThrowCase {
    const char* hook;
    bool foreign;  // something that is not a std::exception
    int times;     // how often the hook runs in the scenario below
};

class ThrowingHook : public EngineFixture, public ::testing::WithParamInterface<ThrowCase> {};

TEST_P(ThrowingHook, IsLoggedInOneLineAndTheFrameGoesOn) {
    const ThrowCase& c = GetParam();
    engine.setFixedDeltaTime(0.02);
    GameObject& thrower = engine.createObject("thrower");
    // Inactive while the probe is set up, since awake would otherwise run inside probe(), before
    // `throwIn` could name it. Activating the object then runs awake and onEnable with the fault
    // in place.
    thrower.setActive(false);
    Probe& t = probe(thrower, "t");
    t.throwIn = c.hook;
    t.throwForeign = c.foreign;
    thrower.setActive(true);
    probe(engine.createObject("other"), "o");
    frames(3);
    // Deferred like any destroy(), so the thrower still ticks in the fourth frame. That is why the
    // cases expect 4 updates, and onDisable and onDestroy once.
    engine.destroy(thrower);
    frames(1);

    std::string line =
        std::string("Probe on /thrower (") + c.hook + "): " + (c.foreign ? "unknown error" : "boom");
    // The two counts belong together: the first says that the expected line came often enough, the
    // second that no other error was logged.
    EXPECT_EQ(engine.log().count(line), c.times);
    EXPECT_EQ(errorLines(), c.times);
    Journal j = take();
    // A Probe notes a hook before it throws in it, so the throwing hook is in the journal too.
    // Finding the later ones shows that the throw did not cut the component's life short, down to
    // its onDestroy.
    for (const char* hook : {"awake", "onEnable", "start", "update", "lateUpdate", "onDisable", "onDestroy"})
        EXPECT_NE(std::find(j.begin(), j.end(), std::string("t:") + hook), j.end()) << hook;
    EXPECT_EQ(std::count(j.begin(), j.end(), "o:update"), 4);
    EXPECT_EQ(std::count(j.begin(), j.end(), "o:fixedUpdate"), 3);
}

INSTANTIATE_TEST_SUITE_P(Lifecycle, ThrowingHook,
                         ::testing::Values(ThrowCase{"awake", false, 1}, ThrowCase{"onEnable", false, 1},
                                           ThrowCase{"start", false, 1}, ThrowCase{"fixedUpdate", false, 3},
                                           ThrowCase{"update", false, 4}, ThrowCase{"lateUpdate", false, 4},
                                           ThrowCase{"onDisable", false, 1}, ThrowCase{"onDestroy", false, 1},
                                           ThrowCase{"update", true, 4}),
                         [](const auto& info) {
                             // Names within a suite must be unique, and "update" occurs twice,
                             // once with each kind of exception.
                             return std::string(info.param.hook) + (info.param.foreign ? "Foreign" : "");
                         });

// The platform's services see the frame too; this one notes its phases in the journal.
class PhaseRecorder : public EngineService {
public:
    // The engine builds the service itself when it is first asked for by type, and hands itself
    // over here.
    explicit PhaseRecorder(Engine&) {}
    // Null until the test sets it, and the phases write through it unchecked, so it must be set
    // before the first frame.
    Journal* journal = nullptr;
    void fixedStep(double) override { journal->push_back("service:fixedStep"); }
    void uiPhase() override { journal->push_back("service:uiPhase"); }
    void render() override { journal->push_back("service:render"); }
};

// One frame with something to do in each phase, so that a swap of any two noted phases changes the
// list.
TEST_F(Lifecycle, OneFrameRunsItsPhasesInTheWrittenOrder) {
    engine.setFixedDeltaTime(kFrame);  // exactly one step in the frame
    engine.service<PhaseRecorder>().journal = &journal;

    GameObject& o = engine.createObject("o");
    Probe& p = probe(o, "p");
    GameObject& victim = engine.createObject("victim");
    // Disabled beforehand, so its end shows in the journal as a lone "v:onDestroy" with no
    // onDisable in front of it.
    probe(victim, "v").setEnabled(false);
    p.startSequence(p.noteAfter(EndOfFrame{}, "endOfFrame"));
    // A wait of exactly one frame's length is over within this first frame, and the sequence goes
    // on between update and lateUpdate.
    p.startSequence(p.noteAfter(WaitSeconds(kFrame), "resumed"));
    engine.postUiEvent([&] { journal.push_back("ui"); });
    // Both requests are made in the update yet carried out after the end-of-frame sequences, the
    // destruction before the load.
    p.on("update", [&](Probe&) {
        engine.destroy(victim);
        engine.loadScene("next");
    });
    scenes["next"] = [&](Scene& s) {
        // Noted from the build function itself. The expected list has it before "p:onDisable": the
        // new scene is built first, then the old one is unloaded, and only then do the new
        // components wake.
        journal.push_back("load:next");
        probe(s.createObject("n"), "n");
    };
    take();

    frames(1);
    EXPECT_EQ(take(),
              (Journal{"p:start", "p:fixedUpdate", "service:fixedStep", "service:uiPhase", "ui", "p:update",
                       "p:resumed", "p:lateUpdate", "service:render", "p:endOfFrame", "v:onDestroy",
                       "load:next", "p:onDisable", "p:onDestroy", "n:awake", "n:onEnable"}));
    EXPECT_EQ(engine.activeSceneName(), "next");
}

}  // namespace
}  // namespace tb::test
