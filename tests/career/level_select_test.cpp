// The level-selection screen of the menu, and the level scene showing the picked layout.
#include <string>
#include <vector>

#include "career_test.h"

namespace {

using careertest::CareerTest;

// Drives the menu's level-selection screen and the level scene through the store keys they share.
// The unlocked count, stars and times are stored before the scene is loaded; clicks on Pick and
// Play then write the chosen level, and the level scene shows the layout with that index. Some
// tests use the real menu with its three levels, others build a scene of the size they need with
// starScene. Levels are numbered from 0 while the unlocked value is a count, so 2 unlocked levels
// means that 0 and 1 can be picked.
std::string levelPath(int i, const char* child) {
    return "/Canvas/LevelSelect/Level" + std::to_string(i) + "/" + child;
}

// Stores the first-run marker as well, or loading the menu would put the unlocked count back to
// its default of 1. The reference returned is the object passed in, with the screen already one
// frame old.
CareerTest& menuWithUnlocked(CareerTest& t, int unlocked) {
    t.set(state::kFirstRun, 3);
    t.set(state::kTruckLevelNum, unlocked);
    t.load("career_menu");
    t.frames(1);
    return t;
}

// A selection screen of `levels` levels whose three stars start as `stars` says (1 = shown).
std::string starScene(int levels, const char* stars, int starTableLength = -1) {
    // Left at -1, the star tables are as long as the list of levels. A smaller number makes them
    // short while the table of times keeps its full length.
    if (starTableLength < 0) starTableLength = levels;
    std::string objects, s1, s2, s3, times;
    for (int i = 0; i < levels; ++i) {
        std::string n = std::to_string(i);
        objects += R"(, {"name": "T)" + n + R"(", "components": [{"type": "Text"}]})";
        // Stars are created for every level, listed in a table or not, so a test can check that an
        // unlisted star is left alone. `stars` must have at least three characters. The objects
        // are named by star and level: S2_0 is the second star of level 0.
        for (int k = 0; k < 3; ++k)
            objects += R"(, {"name": "S)" + std::to_string(k + 1) + "_" + n + R"(", "active": )" +
                       (stars[k] == '1' ? "true" : "false") + "}";
        // With 4 levels and a table length of 2, the first star table lists /S1_0 and /S1_1, while
        // the times still run from /T0 to /T3.
        if (i < starTableLength) {
            // The separator goes in front of every entry but the first, since a trailing comma
            // would not be valid JSON.
            s1 += std::string(s1.empty() ? "" : ", ") + "\"/S1_" + n + "\"";
            s2 += std::string(s2.empty() ? "" : ", ") + "\"/S2_" + n + "\"";
            s3 += std::string(s3.empty() ? "" : ", ") + "\"/S3_" + n + "\"";
        }
        times += std::string(times.empty() ? "" : ", ") + "\"/T" + n + "\"";
    }
    // `objects` begins with a comma of its own, so it can follow the Select object directly, even
    // when it is empty.
    return R"({"objects": [{"name": "Select", "components": [{"type": "LevelSelect", "star1Level": [)" + s1 +
           "], \"star2Level\": [" + s2 + "], \"star3Level\": [" + s3 + "], \"bestTime\": [" + times + "]}]}" +
           objects + "]}";
}

TEST(LevelSelect, FirstRunOpensOnlyTheFirstLevel) {
    CareerTest t;
    t.load("career_menu");
    t.frames(1);
    EXPECT_TRUE(t.engine.log().contains("suanki level1"));
    EXPECT_FALSE(t.activeSelf(levelPath(0, "Lock")));
    EXPECT_TRUE(t.activeSelf(levelPath(1, "Lock")));
    EXPECT_TRUE(t.activeSelf(levelPath(2, "Lock")));

    // Level 1 is locked, so the click must leave the key unwritten. Looking for the key itself
    // tells a refused pick from a stored 0.
    t.click(levelPath(1, "Pick"));
    EXPECT_FALSE(t.has(state::kTruckLevelId));
    t.click(levelPath(0, "Pick"));
    EXPECT_TRUE(t.has(state::kTruckLevelId));
    EXPECT_EQ(t.get(state::kTruckLevelId), 0);
}

TEST(LevelSelect, UnlockedCountOpensLocksAndAllowsPicks) {
    struct Case {
        int unlocked;
        std::vector<bool> locksShown;
        int highestPickable;  // -1: none
    } cases[] = {
        {0, {true, true, true}, -1},  // erased store without the first-run defaults
        {2, {false, false, true}, 1},
        {3, {false, false, false}, 2},
        {7, {false, false, false}, 2},  // past the last level: only the existing locks are touched
    };
    for (const Case& c : cases) {
        CareerTest t;
        menuWithUnlocked(t, c.unlocked);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(t.activeSelf(levelPath(i, "Lock")), c.locksShown[i]) << c.unlocked << " " << i;
        for (int i = 0; i < 3; ++i) {
            // 99 is not a level a button can pick, so finding it afterwards proves that the click
            // was refused. With 2 unlocked, level 2 leaves it in place while level 1 overwrites
            // it.
            t.set(state::kTruckLevelId, 99);
            t.click(levelPath(i, "Pick"));
            EXPECT_EQ(t.get(state::kTruckLevelId), i <= c.highestPickable ? i : 99) << c.unlocked << " " << i;
        }
        EXPECT_EQ(t.errorCount(), 0) << t.lastError();
    }
}

TEST(LevelSelect, StarsFollowTheStoredCount) {
    // Every level starts with star 1 and 3 shown and star 2 hidden.
    struct Case {
        // Since the scene starts as "101", a count of 2 must both show star 2 and hide star 3.
        // Counts of 5 and -1 change nothing, while a count that was never stored is treated as 0
        // and hides all three.
        bool stored;
        int stars;
        const char* shown;  // star 1, 2, 3
    } cases[] = {
        {true, 3, "111"},  {true, 2, "110"}, {true, 1, "100"},  {true, 0, "000"},
        {false, 0, "000"}, {true, 5, "101"}, {true, -1, "101"},  // a damaged count leaves the scene's stars
    };
    // Each case is a level of its own, so a single load covers the whole table.
    const int n = static_cast<int>(std::size(cases));
    CareerTest t;
    t.set(state::kTruckLevelNum, n);
    for (int i = 0; i < n; ++i)
        if (cases[i].stored) t.set(state::starKey(i), cases[i].stars);
    t.loadText("Stars", starScene(n, "101"));
    t.frames(1);
    for (int i = 0; i < n; ++i)
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(t.activeSelf("/S" + std::to_string(k + 1) + "_" + std::to_string(i)),
                      cases[i].shown[k] == '1')
                << "stars " << cases[i].stars << ", star " << k + 1;
}

TEST(LevelSelect, BestTimes) {
    // Seconds lose their fraction and are not rounded: 59.99 shows as 59 and 5.7 as 05. Minutes
    // below 10 get a leading zero but keep their fraction, so 2.5 becomes "02.5".
    struct Case {
        bool stored;
        float minutes, seconds;
        const char* shown;
    } cases[] = {
        {true, 2, 5.7f, "02:05"},   {true, 9, 59.99f, "09:59"}, {true, 10, 0, "10:00"},
        {true, 12, 30.5f, "12:30"}, {true, 2.5f, 3, "02.5:03"}, {false, 0, 0, "00:00"},
    };
    const int n = static_cast<int>(std::size(cases));
    CareerTest t;
    for (int i = 0; i < n; ++i)
        if (cases[i].stored) {
            t.set(state::truckMinutesKey(i), cases[i].minutes);
            t.set(state::truckSecondsKey(i), cases[i].seconds);
        }
    t.loadText("Times", starScene(n, "000"));
    t.frames(1);
    for (int i = 0; i < n; ++i) EXPECT_EQ(t.text("/T" + std::to_string(i)), cases[i].shown) << i;
}

TEST(LevelSelect, ShortStarTablesAreSkippedWithOneLineEach) {
    CareerTest t;
    for (int i = 0; i < 4; ++i) t.set(state::starKey(i), 3);
    t.loadText("Short", starScene(4, "000", 2));
    t.frames(1);
    // One line for each of the three star tables, not one for each level they leave out.
    EXPECT_EQ(t.logLinesWith("a star table has 2 entries for 4 levels"), 3);
    // Level 1 is the last one in the tables, so its stored count of 3 still takes effect.
    EXPECT_TRUE(t.activeSelf("/S3_1"));
    EXPECT_FALSE(t.activeSelf("/S1_2"));  // not in the tables: untouched
    EXPECT_EQ(t.text("/T3"), "00:00");    // its time is still shown
    EXPECT_EQ(t.errorCount(), 0) << t.lastError();
}

TEST(LevelSelect, ConfirmWritesTheLastAcceptedPick) {
    CareerTest t;
    menuWithUnlocked(t, 2);
    // A value the screen did not choose; Play must replace it with its own pick.
    t.set(state::kTruckLevelId, 5);
    t.click("/Canvas/LevelSelect/Play");  // no pick yet: the first level
    EXPECT_EQ(t.get(state::kTruckLevelId), 0);
    t.frames(1);  // the button also went on to the level

    t.load("career_menu");
    t.frames(1);
    t.click(levelPath(1, "Pick"));
    t.click(levelPath(2, "Pick"));  // locked: ignored
    // Overwritten again after the picks, so the 1 that Play writes must come from the screen's
    // memory of the last accepted pick and not from the store.
    t.set(state::kTruckLevelId, 5);
    t.click("/Canvas/LevelSelect/Play");
    EXPECT_EQ(t.get(state::kTruckLevelId), 1);
}

TEST(LevelSelect, UnlockedCountIsReadOnceWhenTheScreenStarts) {
    CareerTest t;
    menuWithUnlocked(t, 1);
    // Picking level 2 needs a count of 3. The screen read 1 when it started, so it still refuses
    // and the key stays unwritten.
    t.set(state::kTruckLevelNum, 3);  // a level unlocked while the screen is open
    t.click(levelPath(2, "Pick"));
    EXPECT_FALSE(t.has(state::kTruckLevelId));
}

TEST(LevelLoader, ShowsOnlyThePickedLayout) {
    // A missing key means layout 0. The values 3 and -1 lie just outside the three layouts:
    // nothing is shown, and one line in the log says so.
    struct Case {
        bool stored;
        int picked;
        int shown;  // -1: none
    } cases[] = {{false, 0, 0}, {true, 1, 1}, {true, 2, 2}, {true, 3, -1}, {true, -1, -1}};
    for (const Case& c : cases) {
        CareerTest t;
        if (c.stored) t.set(state::kTruckLevelId, c.picked);
        t.load("career_level");
        t.frames(1);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(t.activeSelf("/Layouts/Layout" + std::to_string(i)), i == c.shown)
                << c.picked << " " << i;
        EXPECT_EQ(t.logLinesWith("LevelLoader: index"), c.shown < 0 ? 1 : 0) << c.picked;
    }
}

TEST(LevelSelect, PickingAndPlayingOpensThatLayout) {
    CareerTest t;
    menuWithUnlocked(t, 3);
    t.click(levelPath(2, "Pick"));
    t.click("/Canvas/LevelSelect/Play");
    EXPECT_TRUE(t.activeSelf("/Canvas/Loading"));
    // The click on Play only queues the scene, so frames have to pass before the level is active
    // and its layout has been chosen.
    t.frames(2);
    // Stops here if the level did not open, because the layout paths below belong to that scene.
    ASSERT_EQ(t.engine.activeSceneName(), "career_level");
    EXPECT_FALSE(t.activeSelf("/Layouts/Layout0"));
    EXPECT_TRUE(t.activeSelf("/Layouts/Layout2"));
}

TEST(MainMenu, ExitQuits) {
    CareerTest t;
    t.loadText("M", R"({"objects": [{"name": "Menu", "components": [{"type": "MainMenu"}]},
      {"name": "Quit", "components": [{"type": "Button", "onClick": [{"target": "/Menu", "component": "MainMenu", "op": "Exit"}]}]}]})");
    t.click("/Quit");
    // Quitting is only a request that the engine records, so the test can go on and read it.
    EXPECT_TRUE(t.engine.app().quitRequested());
}

}  // namespace
