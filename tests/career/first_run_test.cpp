// First-run defaults, the back key, the developer key and the general button operations.
#include <climits>
#include <vector>

#include "career/MainUtility.h"
#include "career_test.h"

namespace {

using careertest::CareerTest;
using game::ItemType;

// Checks what MainUtility writes to the store when a scene starts, and how it answers keys and
// button clicks. The first-run marker decides the start: 3 means the defaults are in place, and
// other values make loading write them again. Order therefore matters: values stored before a load
// are what the start-up sees, and values stored after it stand for later progress. This small
// scene gives a starting score of 2500, where the menu scene ends up with 1400, so a test can tell
// which balance was used.
const char* kUtilityOnly = R"({"objects": [
  {"name": "Utility", "components": [{"type": "MainUtility", "exitMenu": "/Exit", "startingScore": 2500}]},
  {"name": "Exit", "active": false}]})";

TEST(FirstRun, FreshInstallGetsExactlyTheDefaultKeys) {
    CareerTest t;
    t.load("career_menu");

    struct Expected {
        state::IntKey key;
        int value;
    };
    std::vector<Expected> expected = {
        {state::kFirstRun, 3},        {state::kTruckLevelNum, 1}, {state::truckColorKey(0), 0},
        {state::truckColorKey(1), 1}, {state::kAmbientSound, 3},  {state::truckKey(0), 3},
        {state::kCoins, 1400},        {state::kLevelXp, 1},
    };
    // Ten trucks with five item kinds add 50 keys to the eight above, 58 in all, which is the
    // number the store must hold.
    for (int truck = 0; truck < 10; ++truck)
        for (ItemType kind :
             {ItemType::Ring, ItemType::Exhaust, ItemType::Guard, ItemType::Horn, ItemType::Roof})
            expected.push_back({state::itemOwnedKey(truck, kind, 0), 3});
    for (const auto& e : expected) {
        // Checked apart from the value, because some expected values are 0 and a missing key that
        // reads as 0 would look the same.
        EXPECT_TRUE(t.has(e.key)) << e.key.text();
        EXPECT_EQ(t.get(e.key), e.value) << e.key.text();
    }
    // Nothing outside the list: no eleventh truck, no wheels or stickers, no second item.
    EXPECT_EQ(t.store.entries().size(), expected.size());
    EXPECT_FALSE(t.has(state::itemOwnedKey(10, ItemType::Ring, 0)));
    EXPECT_FALSE(t.has(state::itemOwnedKey(0, ItemType::Teker, 0)));
    EXPECT_FALSE(t.has(state::itemOwnedKey(0, ItemType::Sticker, 0)));
}

TEST(FirstRun, AnyMarkerOtherThanThreeAppliesTheDefaultsAgain) {
    // Values on both sides of 3 show that the marker is compared for equality and not as a
    // minimum: 7 brings the defaults back just as 1 does.
    for (int marker : {1, 2, -3, 7}) {
        CareerTest t;
        t.set(state::kFirstRun, marker);
        t.set(state::kCoins, 99);
        t.set(state::kTruckLevelNum, 7);
        t.set(state::kTotalPassed, 12);  // not a default: kept
        t.load("career_menu");
        EXPECT_EQ(t.get(state::kFirstRun), 3) << marker;
        EXPECT_EQ(t.get(state::kCoins), 1400) << marker;
        EXPECT_EQ(t.get(state::kTruckLevelNum), 1) << marker;
        EXPECT_EQ(t.get(state::kTotalPassed), 12) << marker;
    }
}

TEST(FirstRun, AppliedOnlyOncePerInstallation) {
    CareerTest t;
    t.load("career_menu");
    // Written after the first load, which has already set the marker to 3. The second load must
    // find that marker and leave both values alone.
    t.set(state::kCoins, 50);
    t.set(state::kTruckLevelNum, 4);
    t.frames(2);
    t.load("career_menu");
    t.frames(2);
    EXPECT_EQ(t.get(state::kCoins), 50);
    EXPECT_EQ(t.get(state::kTruckLevelNum), 4);
}

TEST(FirstRun, MarkerAloneMeansNothingIsWritten) {
    CareerTest t;
    t.set(state::kFirstRun, 3);
    t.load("career_menu");
    t.frames(2);
    // The single entry is the marker stored by the test itself.
    EXPECT_EQ(t.store.entries().size(), 1u);
}

TEST(FirstRun, SceneSetsTheStartingBalance) {
    CareerTest t;
    t.loadText("Start", kUtilityOnly);
    EXPECT_EQ(t.get(state::kCoins), 2500);
}

TEST(FirstRun, BackKeyTogglesTheExitMenu) {
    CareerTest t;
    t.load("career_menu");
    t.frames(1);
    ASSERT_FALSE(t.activeSelf("/Canvas/ExitMenu"));
    t.keyFrame(tb::Key::Escape);
    EXPECT_TRUE(t.activeSelf("/Canvas/ExitMenu"));
    t.frames(3);  // held or not, only the press counts
    EXPECT_TRUE(t.activeSelf("/Canvas/ExitMenu"));
    // keyFrame lets the key go after its frame, so this is a new press and closes the menu again.
    t.keyFrame(tb::Key::Escape);
    EXPECT_FALSE(t.activeSelf("/Canvas/ExitMenu"));
}

TEST(FirstRun, DeveloperKeyOnlyInDeveloperModeAndNeverWhileTyping) {
    // The key adds 14000, so 1400 becomes 15400. From INT_MAX - 5 the sum does not fit in an int,
    // and the balance ends at INT_MAX.
    struct Case {
        bool devMode;
        bool typing;
        int before;
        int after;
    } cases[] = {
        {true, false, 1400, 15400},
        {false, false, 1400, 1400},           // a player's game
        {true, true, 1400, 1400},             // E is a letter of the name being typed
        {true, false, INT_MAX - 5, INT_MAX},  // stops at the top instead of wrapping to a debt
    };
    for (const Case& c : cases) {
        CareerTest t;
        // Without the marker, loading the scene would apply the defaults and replace `before` with
        // the starting score of 2500.
        t.set(state::kFirstRun, 3);
        t.set(state::kCoins, c.before);
        t.engine.app().settings.devMode = c.devMode;
        t.loadText("Start", kUtilityOnly);
        t.frames(1);
        t.engine.input().textInputActive = c.typing;
        t.keyFrame(tb::Key::E);
        EXPECT_EQ(t.get(state::kCoins), c.after) << c.devMode << c.typing << c.before;
    }
}

TEST(FirstRun, DeveloperKeyInTwoFramesAddsTwice) {
    CareerTest t;
    t.engine.app().settings.devMode = true;
    t.load("career_menu");
    t.frames(1);
    t.keyFrame(tb::Key::E);
    t.keyFrame(tb::Key::E);
    // The key is released between the two frames, so both count as presses: 1400 + 28000 = 29400.
    EXPECT_EQ(t.get(state::kCoins), 1400 + 2 * 14000);
}

TEST(FirstRun, GeneralOperationsFromButtons) {
    CareerTest t;
    std::vector<std::string> opened;
    // Takes the place of the real launcher, so the address given to OpenURL lands in this list and
    // no browser is opened.
    t.engine.app().launcher = [&](const std::string& url) { opened.push_back(url); };
    // An onClick entry names its operation and argument as text. The argument is an object path
    // for SetFalse, SetTrue and ToggleObject, an address for OpenURL and a scene name for
    // LoadLevel; Exit has none.
    t.loadText("Ops", R"({"objects": [
      {"name": "Utility", "components": [{"type": "MainUtility", "Loading": "/Loading", "exitMenu": "/Loading"}]},
      {"name": "Target"},
      {"name": "Loading", "active": false},
      {"name": "Off", "components": [{"type": "Button", "onClick": [{"target": "/Utility", "component": "MainUtility", "op": "SetFalse", "arg": "/Target"}]}]},
      {"name": "On", "components": [{"type": "Button", "onClick": [{"target": "/Utility", "component": "MainUtility", "op": "SetTrue", "arg": "/Target"}]}]},
      {"name": "Flip", "components": [{"type": "Button", "onClick": [{"target": "/Utility", "component": "MainUtility", "op": "ToggleObject", "arg": "/Target"}]}]},
      {"name": "Web", "components": [{"type": "Button", "onClick": [{"target": "/Utility", "component": "MainUtility", "op": "OpenURL", "arg": "https://example.com/more"}]}]},
      {"name": "Go", "components": [{"type": "Button", "onClick": [{"target": "/Utility", "component": "MainUtility", "op": "LoadLevel", "arg": "career_level"}]}]},
      {"name": "Quit", "components": [{"type": "Button", "onClick": [{"target": "/Utility", "component": "MainUtility", "op": "Exit"}]}]}]})");
    t.frames(1);
    // The steps build on each other. Off pressed twice stays off, so it sets and does not toggle;
    // On then leaves the target active, which is why the first Flip hides it and the second shows
    // it.
    struct Step {
        const char* button;
        bool targetActive;
    } steps[] = {{"/Off", false}, {"/Off", false}, {"/On", true}, {"/Flip", false}, {"/Flip", true}};
    for (const Step& s : steps) {
        t.click(s.button);
        EXPECT_EQ(t.activeSelf("/Target"), s.targetActive) << s.button;
    }

    t.click("/Web");
    EXPECT_EQ(opened, std::vector<std::string>{"https://example.com/more"});
    t.click("/Quit");
    EXPECT_TRUE(t.engine.app().quitRequested());

    // The click shows the loading object and queues the scene. The change itself happens in the
    // next frame, so the pending name is checked before that frame and the active name after it.
    t.click("/Go");
    EXPECT_TRUE(t.activeSelf("/Loading"));
    EXPECT_EQ(t.engine.pendingLoad(), "career_level");
    t.frames(1);
    EXPECT_EQ(t.engine.activeSceneName(), "career_level");
}

}  // namespace
