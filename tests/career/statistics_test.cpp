// The statistics panel of the menu scene.
#include "career_test.h"

namespace {

using careertest::CareerTest;

float sliderValue(CareerTest& t) { return t.component<tb::Slider>("/Canvas/Stats/XpBar")->value(); }

TEST(Statistics, ShowsTheCareerTotals) {
    CareerTest t;
    // A stored 3 under kFirstRun is what a first visit leaves behind, so the scene keeps the
    // totals set below. The explicit 0 for coins matters too, because a fresh store would show
    // 1400.
    t.set(state::kFirstRun, 3);
    t.set(state::kTotalPassed, 5);
    t.set(state::kTotalFailed, 2);
    t.set(state::kPassedLevels, 3);
    t.set(state::kTotalCollisions, 9);
    t.set(state::kCoins, 0);
    t.load("career_menu");
    t.frames(1);
    EXPECT_EQ(t.text("/Canvas/Stats/TotalPassed"), "5");
    EXPECT_EQ(t.text("/Canvas/Stats/TotalFailed"), "2");
    EXPECT_EQ(t.text("/Canvas/Stats/PassedLevels"), "3");
    EXPECT_EQ(t.text("/Canvas/Stats/TotalCollisions"), "9");
    EXPECT_EQ(t.text("/Canvas/Stats/TotalScores"), "0 $");
}

TEST(Statistics, FreshInstallShowsTheDefaultsOfTheSameScene) {
    CareerTest t;
    t.load("career_menu");
    // The first-run defaults are written and shown within one load and one frame: 1400 coins and
    // an experience of 1, with no second visit needed.
    t.frames(1);
    EXPECT_EQ(t.text("/Canvas/Stats/TotalScores"), "1400 $");
    EXPECT_EQ(t.text("/Canvas/Stats/TotalPassed"), "0");
    EXPECT_EQ(t.text("/Canvas/Stats/XpText"), "1");
}

TEST(Statistics, ExperienceBarStopsAtItsEnds) {
    // The scene's bar runs from 0 to 100.
    struct Case {
        int xp;
        float bar;
        const char* label;
    } cases[] = {{250, 100, "100"}, {100, 100, "100"}, {42, 42, "42"}, {0, 0, "0"}, {-5, 0, "0"}};
    // Values past an end are held there: 250 gives 100 and -5 gives 0, and the label follows the
    // bar, not the stored number.
    for (const Case& c : cases) {
        CareerTest t;
        t.set(state::kFirstRun, 3);
        t.set(state::kLevelXp, c.xp);
        t.load("career_menu");
        t.frames(1);
        EXPECT_EQ(sliderValue(t), c.bar) << c.xp;
        EXPECT_EQ(t.text("/Canvas/Stats/XpText"), c.label) << c.xp;
    }
}

TEST(Statistics, RefreshButtonRereadsTheStore) {
    CareerTest t;
    t.load("career_menu");
    t.frames(1);
    // These are stored after the panel was first filled. No frame is run after the click, so the
    // labels must be current by the time the click returns.
    t.set(state::kCoins, 123456);
    t.set(state::kTotalCollisions, 4);
    t.set(state::kLevelXp, 77);
    t.click("/Canvas/Stats/Refresh");
    EXPECT_EQ(t.text("/Canvas/Stats/TotalScores"), "123456 $");
    EXPECT_EQ(t.text("/Canvas/Stats/TotalCollisions"), "4");
    EXPECT_EQ(t.text("/Canvas/Stats/XpText"), "77");
}

TEST(Statistics, LabelShowsTheBarsValueInShortestForm) {
    // A bar with a fractional maximum shows its end as it is, without trailing zeros.
    CareerTest t;
    t.set(state::kFirstRun, 3);
    t.set(state::kLevelXp, 9);
    // The five other labels share one Text, as this test reads just the experience. The stored 9
    // is held at the maximum of 2.5, and the label prints that.
    t.loadText("Stats", R"({"objects": [{"name": "P", "components": [{"type": "Statistics",
        "TotalPassed": "/A", "TotalFailed": "/A", "PassedLevels": "/A", "TotalCollisions": "/A",
        "TotalScores": "/A", "levelXpTXT": "/Xp", "levelXP": "/Bar"}]},
      {"name": "A", "components": [{"type": "Text"}]},
      {"name": "Xp", "components": [{"type": "Text"}]},
      {"name": "Bar", "components": [{"type": "Slider", "minValue": 0, "maxValue": 2.5}]}]})");
    t.frames(1);
    EXPECT_EQ(t.text("/Xp"), "2.5");
}

}  // namespace
