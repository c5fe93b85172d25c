// The end-of-level menu and the pause menu: scene loads at the end of the frame, the keys they
// write, the time scale, and the control type read from the driving controls.
#include <gtest/gtest.h>

#include "level/PauseMen.h"
#include "level/Success.h"
#include "level_test.h"

namespace {

using leveltest::Level;

// The smallest scene that will do as a destination. It has no manager, which the tests below use
// to tell it from a reloaded level.
constexpr const char* kMenuScene = R"({"objects": [{"name": "MainMenu"}]})";

// Has to run before an operation that leaves the level, so that the scene it names exists when the
// load is carried out. Note that garaj and Garage are separate scenes: the end menu loads the
// first, the pause menu the second.
void defineOtherScenes(Level& l) {
    for (const char* name : {"giris", "garaj", "Garage"}) l.t.defineScene(name, kMenuScene);
}

// --- Success --------------------------------------------------------------------------------

struct LevelMoveRow {
    const char* op;
    int id, num;
    int idAfter, numAfter;
    const char* logLine;
};

class LevelMove : public testing::TestWithParam<LevelMoveRow> {};

TEST_P(LevelMove, WritesBothKeysLogsInTheOldSceneAndReloadsAtTheEndOfTheFrame) {
    const LevelMoveRow& row = GetParam();
    Level l;
    l.t.store.setInt("TruckLevelID", row.id);
    l.t.store.setInt("TruckLevelNum", row.num);
    l.t.frames(1);
    tb::Scene* old = &l.t.engine.activeScene();
    auto* menu = l.t.component<game::Success>("/Menus");
    // Finds the operation by its registered name, the way scene files refer to it, so a renamed or
    // unregistered operation fails here before anything is called.
    const tb::OpInfo* op = l.t.registry.find("Success")->findOp(row.op);
    ASSERT_NE(op, nullptr);
    // The event runs inside the frame, ahead of the load at its end. This is the one moment when
    // the request can be seen pending while the old scene is still active; after the frame the
    // keys and the new scene are checked.
    l.t.engine.postUiEvent([&] {
        op->call(*menu, tb::FieldValue());
        EXPECT_TRUE(l.t.engine.log().contains(row.logLine));
        EXPECT_EQ(&l.t.engine.activeScene(), old);
        EXPECT_EQ(l.t.engine.pendingLoad(), "level");
    });
    l.t.frames(1);
    EXPECT_NE(&l.t.engine.activeScene(), old);
    EXPECT_EQ(l.t.engine.activeSceneName(), "level");
    EXPECT_EQ(l.storeInt("TruckLevelID"), row.idAfter);
    EXPECT_EQ(l.storeInt("TruckLevelNum"), row.numAfter);
}

// Continue adds one to both keys and Continueson takes ten from both. Each key has its own floor,
// 0 for the ID and 1 for the number, so 9 and 20 become 0 and 10: the ID stops early while the
// number drops by the full ten. The log line ends in the new number.
INSTANTIATE_TEST_SUITE_P(Rows, LevelMove,
                         testing::Values(LevelMoveRow{"Continue", 3, 5, 4, 6, "levelsuan6"},
                                         LevelMoveRow{"Continueson", 12, 13, 2, 3, "levelsuan3"},
                                         LevelMoveRow{"Continue", 0, 0, 1, 1, "levelsuan1"},
                                         // Ten back from the first levels stops at the first.
                                         LevelMoveRow{"Continueson", 3, 5, 0, 1, "levelsuan1"},
                                         LevelMoveRow{"Continueson", 0, 1, 0, 1, "levelsuan1"},
                                         LevelMoveRow{"Continueson", 9, 20, 0, 10, "levelsuan10"}));

TEST(Success, ContinueAfterFinishingTheNewestLevelLeavesTheUnlockedCountTwoAbove) {
    Level l;
    l.t.store.setInt("TruckLevelID", 4);
    l.t.store.setInt("TruckLevelNum", 5);
    l.t.frames(1);
    l.park();
    l.secondsUntilFinish();
    ASSERT_TRUE(l.press("/Canvas/Finish/Next"));
    l.t.frames(1);
    // Two steps raise the number here. The finish unlocks a level, taking 5 to 6, and Next adds
    // one more, giving 7, while the ID moves once, from 4 to 5.
    EXPECT_EQ(l.storeInt("TruckLevelID"), 5);
    EXPECT_EQ(l.storeInt("TruckLevelNum"), 7);
    EXPECT_TRUE(l.t.engine.log().contains("levelsuan7"));
}

TEST(Success, RetryShowsLoadingUntilTheSceneIsReplacedAndKeepsTheKeys) {
    Level l;
    l.t.store.setInt("TruckLevelID", 2);
    l.t.store.setInt("TruckLevelNum", 3);
    l.t.frames(1);
    l.manager()->CollisionCount = 2;
    tb::Text* loading = l.t.component<tb::Text>("/Canvas/Failed/Loading");
    // The loading text belongs to the scene about to be replaced, so it is checked inside the
    // event. The pointer must not be used after the frame; the check further down looks the label
    // up again and finds the new scene's empty one.
    l.t.engine.postUiEvent([&] {
        l.t.component<game::Success>("/Menus")->Retry();
        EXPECT_EQ(loading->text, "Loading...");
    });
    l.t.frames(1);
    EXPECT_EQ(l.manager()->CollisionCount, 0);
    EXPECT_EQ(l.text("/Canvas/Failed/Loading"), "");
    EXPECT_EQ(l.storeInt("TruckLevelID"), 2);
    EXPECT_EQ(l.storeInt("TruckLevelNum"), 3);
}

struct LoadRow {
    const char* op;
    const char* scene;
};
class LeaveLevel : public testing::TestWithParam<LoadRow> {};

TEST_P(LeaveLevel, LoadsItsSceneAtTheEndOfTheFrame) {
    Level l;
    defineOtherScenes(l);
    l.t.frames(1);
    // Called between frames, so the old scene is still active right afterwards. The next frame
    // carries out the load.
    l.t.registry.find("Success")->findOp(GetParam().op)->call(*l.t.component<game::Success>("/Menus"), {});
    EXPECT_EQ(l.t.engine.activeSceneName(), "level");
    l.t.frames(1);
    EXPECT_EQ(l.t.engine.activeSceneName(), GetParam().scene);
}

// Pausing over a panel leaves the time scale at 0; the next scene must not start frozen.
TEST_P(LeaveLevel, LoadsAtNormalSpeedAfterAPauseOverThePanel) {
    Level l;
    defineOtherScenes(l);
    // Long enough to get past the intro hold, which refuses the back key for about the first three
    // seconds of a level.
    l.t.seconds(3.5);
    l.manager()->CollisionCount = 2;
    ASSERT_TRUE(l.press("/Canvas/PauseButton"));
    ASSERT_EQ(l.t.engine.timeScale(), 0);
    l.t.engine.postUiEvent([&] {
        l.t.registry.find("Success")
            ->findOp(GetParam().op)
            ->call(*l.t.component<game::Success>("/Menus"), {});
    });
    l.t.frames(1);
    EXPECT_EQ(l.t.engine.activeSceneName(), GetParam().scene);
    EXPECT_EQ(l.t.engine.timeScale(), 1);
    // The three operations that reload the level leave a manager to look at, and its count must
    // have gone from 2 back to 0. The menu scenes have none, so the check is skipped for them.
    if (l.manager()) {
        EXPECT_EQ(l.manager()->CollisionCount, 0) << "a fresh level";
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, LeaveLevel,
                         testing::Values(LoadRow{"giris", "giris"}, LoadRow{"Exit", "giris"},
                                         LoadRow{"GARAJ", "garaj"}, LoadRow{"Retry", "level"},
                                         LoadRow{"Continue", "level"}, LoadRow{"Continueson", "level"}));

// The level scene's loader holds two layouts; the end menu learns from it which is the last.
void withTwoLayouts(std::string& text) {
    // The fixture must contain this text exactly, spacing included. The new objects go in right
    // after the bracket, and the inserted text ends in a comma so that the fixture's own first
    // object can follow it as valid JSON.
    const std::string objects = R"("objects": [)";
    text.insert(
        text.find(objects) + objects.size(),
        R"({"name": "Loader", "components": [{"type": "LevelLoader", "Levels": ["/Layouts/L0", "/Layouts/L1"]}]},
                   {"name": "Layouts", "children": [{"name": "L0"}, {"name": "L1"}]},)");
}

struct NextRow {
    int id, num;
    const char* scene;  // what Next leads to
    int idAfter, numAfter;
};
class NextFromTheFinish : public testing::TestWithParam<NextRow> {};

TEST_P(NextFromTheFinish, GoesOnToTheNextLayoutOrBackToTheLevelSelectAfterTheLast) {
    const NextRow& row = GetParam();
    Level l(withTwoLayouts);
    defineOtherScenes(l);
    l.t.store.setInt("TruckLevelID", row.id);
    l.t.store.setInt("TruckLevelNum", row.num);
    l.t.frames(1);
    // The loader shows the layout whose index is the stored ID. An ID of 2 or more has no layout
    // object, so there is nothing to look up.
    if (row.id < 2) {
        ASSERT_TRUE(l.active("/Layouts/L" + std::to_string(row.id)));
    }
    l.park();
    l.secondsUntilFinish();
    ASSERT_TRUE(l.active("/Canvas/Finish"));
    ASSERT_TRUE(l.press("/Canvas/Finish/Next"));
    l.t.frames(1);
    EXPECT_EQ(l.t.engine.activeSceneName(), row.scene);
    EXPECT_EQ(l.storeInt("TruckLevelID"), row.idAfter);
    EXPECT_EQ(l.storeInt("TruckLevelNum"), row.numAfter);
    if (std::string(row.scene) == "level") {
        EXPECT_TRUE(l.active("/Layouts/L" + std::to_string(row.idAfter)));
    }
    EXPECT_EQ(l.t.errorCount(), 0) << l.t.lastError();
}

// The finish and Next both act on the keys. From 0 and 1 the finish unlocks 2, then Next moves on
// to 1 and 3. From 1 and 2 the finish unlocks 3, but no layout follows, so Next leaves both keys
// alone and goes to giris.
INSTANTIATE_TEST_SUITE_P(Rows, NextFromTheFinish,
                         testing::Values(NextRow{0, 1, "level", 1, 3},
                                         // The finish unlocked a third level that the scene does
                                         // not have; the keys keep pointing at a real layout.
                                         NextRow{1, 2, "giris", 1, 3},
                                         // A save beyond the layouts plays none; Next leads out.
                                         NextRow{5, 6, "giris", 5, 7}));

struct QualityRow {
    const char* op;
    int level;
};
class Quality : public testing::TestWithParam<QualityRow> {};

TEST_P(Quality, SetsTheEngineQualityLevel) {
    Level l;
    // Starts from a level other than the expected one, 0 for the med row and 1 for the others, so
    // an operation that did nothing would fail.
    l.t.engine.app().setQualityLevel(GetParam().level == 1 ? 0 : 1);
    l.t.registry.find("Success")->findOp(GetParam().op)->call(*l.t.component<game::Success>("/Menus"), {});
    EXPECT_EQ(l.t.engine.app().qualityLevel(), GetParam().level);
}

INSTANTIATE_TEST_SUITE_P(Rows, Quality,
                         testing::Values(QualityRow{"highs", 2}, QualityRow{"med", 1}, QualityRow{"low", 0}));

TEST(Success, FindsTheManagerAtTheEndOfTheFirstFrameAndTogglesItsHelp) {
    Level l;
    auto* menu = l.t.component<game::Success>("/Menus");
    // The menu's reference is empty until the first frame has run. Code that uses it earlier has
    // to allow for that.
    EXPECT_FALSE(menu->manager);
    l.t.frames(1);
    EXPECT_EQ(menu->manager.get(), l.manager());
    menu->ActiveHelper();
    EXPECT_TRUE(l.active("/Canvas/Help"));
    menu->ActiveHelper();
    EXPECT_FALSE(l.active("/Canvas/Help"));
}

TEST(Success, HelpStillWorksOnTheFailurePanelAfterTheManagerWasRemoved) {
    Level l;
    l.t.frames(1);
    // With three collisions already counted, the truck's next hit fails the level, and the manager
    // is gone after the following frame. The Help button must then open the panel without the
    // manager and without logging an error.
    l.manager()->CollisionCount = 3;
    l.hooks("/Cone").onCollisionEnter(l.truckHit());
    l.t.frames(1);
    ASSERT_EQ(l.manager(), nullptr);
    ASSERT_TRUE(l.press("/Canvas/Failed/Help"));
    EXPECT_TRUE(l.active("/Canvas/Help"));
    EXPECT_EQ(l.t.errorCount(), 0) << l.t.lastError();
}

// --- PauseMen -------------------------------------------------------------------------------

game::PauseMen& pauseMenu(Level& l) { return *l.t.component<game::PauseMen>("/Pause"); }

// Runs one frame with the key down, then opens the next input frame and lets the key go without
// running it. A second call is therefore a new press and not a key still held from the first.
void pressEscape(Level& l) {
    l.t.engine.input().beginFrame();
    l.t.engine.input().setKey(tb::Key::Escape, true);
    l.t.engine.frame(1.0 / 60);
    l.t.engine.input().beginFrame();
    l.t.engine.input().setKey(tb::Key::Escape, false);
}

TEST(PauseMen, TheBackKeyIsRefusedDuringTheIntroHoldAndPausesAfterIt) {
    Level l;
    EXPECT_TRUE(l.active("/Canvas/Fade"));
    l.t.seconds(1);
    pressEscape(l);
    EXPECT_FALSE(l.active("/Canvas/PauseMenu"));
    EXPECT_EQ(l.t.engine.timeScale(), 1);
    // Together with the second and the single frame before it, this makes just over 3.1 seconds,
    // enough for the fade to go and the back key to be accepted.
    l.t.seconds(2.1);
    EXPECT_FALSE(l.active("/Canvas/Fade"));
    EXPECT_TRUE(pauseMenu(l).started);
    pressEscape(l);
    EXPECT_TRUE(l.active("/Canvas/PauseMenu"));
    EXPECT_EQ(l.t.engine.timeScale(), 0);
}

TEST(PauseMen, TheIntroRestoresATimeScaleThePreviousSceneLeftAtZero) {
    Level l;
    l.t.seconds(3.5);
    ASSERT_TRUE(l.press("/Canvas/PauseButton"));
    ASSERT_EQ(l.t.engine.timeScale(), 0);
    // A load that forgot the time scale: the new level's intro puts it back.
    l.t.engine.reloadActiveScene();
    // The first frame carries out the reload at its end and the second lets the new level's intro
    // run. The pause menu is then back in its hold, with started false.
    l.t.frames(2);
    EXPECT_EQ(l.t.engine.timeScale(), 1);
    EXPECT_TRUE(l.active("/Canvas/Fade"));
    EXPECT_FALSE(pauseMenu(l).started);
}

struct ControlRow {
    game::InputType atCreation;
    game::InputType atResume;
    bool controlsAfterCreation;
    bool controlsAfterResume;
};
class PauseControls : public testing::TestWithParam<ControlRow> {};

TEST_P(PauseControls, HidesAndRestoresTheOnScreenControlsByControlType) {
    const ControlRow& row = GetParam();
    // The control type has to be changed in the scene text because the controls are shown or
    // hidden while the level is created, before a frame has run. The fixture already says Mobile,
    // so that case needs no edit.
    Level l([&](std::string& text) {
        if (row.atCreation == game::InputType::Mobile) return;
        std::string from = R"("controllType": "Mobile")";
        text.replace(text.find(from), from.size(), R"("controllType": "Keyboard")");
    });
    EXPECT_EQ(l.active("/Canvas/Controls"), row.controlsAfterCreation);
    l.t.seconds(3.5);
    // Changes the type after the level was created. Resume must go by the type at that moment, not
    // by what was hidden at the start.
    l.t.component<game::InputSystem>("/Pause")->controllType = row.atResume;
    ASSERT_TRUE(l.press("/Canvas/PauseButton"));
    ASSERT_TRUE(l.press("/Canvas/PauseMenu/Resume"));
    EXPECT_FALSE(l.active("/Canvas/PauseMenu"));
    EXPECT_EQ(l.t.engine.timeScale(), 1);
    EXPECT_EQ(l.active("/Canvas/Controls"), row.controlsAfterResume);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, PauseControls,
    testing::Values(ControlRow{game::InputType::Keyboard, game::InputType::Keyboard, false, false},
                    // The driving controls turn Mobile after their first frame: resume brings them back.
                    ControlRow{game::InputType::Keyboard, game::InputType::Mobile, false, true},
                    ControlRow{game::InputType::Mobile, game::InputType::Mobile, true, true}));

TEST(PauseMen, ExitFromAPausedLevelLoadsTheGarageAtNormalSpeed) {
    Level l;
    defineOtherScenes(l);
    l.t.seconds(3.5);
    ASSERT_TRUE(l.press("/Canvas/PauseButton"));
    tb::Text* wait = l.t.component<tb::Text>("/Canvas/PleaseWait");
    // The press happens inside the frame so that the waiting text can be read before the load
    // replaces its scene. The pointer is good until that frame ends.
    l.t.engine.postUiEvent([&] {
        l.t.engine.service<tb::UiSystem>().press("/Canvas/PauseMenu/Exit");
        EXPECT_EQ(wait->text, "Please Wait...");
        EXPECT_TRUE(wait->gameObject().activeSelf());
    });
    l.t.frames(1);
    EXPECT_EQ(l.t.engine.activeSceneName(), "Garage");
    EXPECT_EQ(l.t.engine.timeScale(), 1);
}

TEST(PauseMen, RetryFromAPausedLevelReloadsItAtNormalSpeed) {
    Level l;
    l.t.seconds(3.5);
    l.manager()->CollisionCount = 3;
    ASSERT_TRUE(l.press("/Canvas/PauseButton"));
    ASSERT_TRUE(l.press("/Canvas/PauseMenu/Retry"));
    // These three checks come before the next frame, so the message, the hidden menu and the
    // normal time scale must all be in place as soon as the button is pressed, while the old scene
    // is still up.
    EXPECT_EQ(l.text("/Canvas/PleaseWait"), "Please Wait...");
    EXPECT_FALSE(l.active("/Canvas/PauseMenu"));
    EXPECT_EQ(l.t.engine.timeScale(), 1);
    l.t.frames(1);
    EXPECT_EQ(l.manager()->CollisionCount, 0);
}

TEST(PauseMen, SetTrueAndSetFalseShowAndHideTheirTarget) {
    Level l;
    l.t.seconds(3.5);
    ASSERT_TRUE(l.press("/Canvas/PauseButton"));
    // Hide and Show are buttons on the pause menu, so they must work while the time scale is 0.
    ASSERT_TRUE(l.press("/Canvas/PauseMenu/Hide"));
    EXPECT_FALSE(l.active("/Canvas/HitCount"));
    ASSERT_TRUE(l.press("/Canvas/PauseMenu/Show"));
    EXPECT_TRUE(l.active("/Canvas/HitCount"));
}

TEST(PauseMen, WithoutDrivingControlsOnItsObjectItSaysSoOnceAndLeavesTheControls) {
    Level l([](std::string& text) {
        // Cuts the component out by its exact text, with the trailing comma so that the list stays
        // valid JSON. If the fixture's wording changes, erase throws and the test stops there
        // instead of running with the controls still present.
        leveltest::erase(text, R"({"type": "InputSystem", "controllType": "Mobile", "sWheel": "/Canvas/Controls/Wheel", "arrowKeys": "/Canvas/Controls/Arrows"},)");
    });
    EXPECT_TRUE(l.active("/Canvas/Controls"));
    EXPECT_EQ(l.t.errorCount(), 1);
    EXPECT_NE(l.t.lastError().find("no driving controls"), std::string::npos);
    l.t.seconds(3.5);
    l.press("/Canvas/PauseButton");
    l.press("/Canvas/PauseMenu/Resume");
    EXPECT_TRUE(l.active("/Canvas/Controls"));
    EXPECT_EQ(l.t.engine.timeScale(), 1);
}

// --- pausing freezes the level's clocks --------------------------------------------------------

TEST(PauseMen, PausingFreezesTheHoldTheCountdownAndTheClock) {
    Level l;
    // Turns on the time limit so that the clock runs; otherwise it would stand still with or
    // without the pause and the comparison would prove nothing.
    l.manager()->timeLimit = true;
    l.manager()->minutes = 1;
    l.t.seconds(3.5);
    l.park();
    l.t.seconds(2.5);
    ASSERT_TRUE(l.press("/Canvas/PauseButton"));
    l.t.frames(1);
    std::string countdown = l.text("/Canvas/CountdownLabel");
    std::string clock = l.text("/Canvas/Clock/Label");
    EXPECT_EQ(countdown, "1");
    // Thirty seconds of frames at time scale 0, far longer than what is left of the hold or than
    // the clock needs to change its label.
    l.t.seconds(30);
    EXPECT_FALSE(l.active("/Canvas/Finish"));
    EXPECT_EQ(l.text("/Canvas/CountdownLabel"), countdown);
    EXPECT_EQ(l.text("/Canvas/Clock/Label"), clock);
    ASSERT_TRUE(l.press("/Canvas/PauseMenu/Resume"));
    // The hold goes on from where the pause stopped it: 2.5 seconds before and 1.4 after make 3.9,
    // not yet enough, and another 0.2 take it past four. A hold that restarted on resume would
    // still be far from done.
    l.t.seconds(1.4);
    EXPECT_FALSE(l.active("/Canvas/Finish"));
    l.t.seconds(0.2);
    EXPECT_TRUE(l.active("/Canvas/Finish"));
}

}  // namespace
