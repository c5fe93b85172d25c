// The first levels show the controls of the device in use for a few seconds.
#include <gtest/gtest.h>

#include "controls_fixture.h"

namespace drivingtest {
namespace {

class Hint : public ::testing::Test, public Driving {
public:
    // The level is stored before the scene is loaded, so the hint sees it when it starts and can
    // decide whether to show itself.
    void start(int level) {
        state::set(store, state::kTruckLevelId, level);
        json hint = {
            {"name", "Hint"},
            {"components", {{{"type", "ControlsHint"}, {"panel", "/Panel"}, {"hint", "/Panel/Text"}}}}};
        json panel = {{"name", "Panel"},
                      {"children", {{{"name", "Text"}, {"components", {{{"type", "Text"}}}}}}}};
        loadText("Level", scene({hint, panel}));
        frames(2);
    }
    bool shown() { return engine.activeScene().findPath("/Panel")->activeSelf(); }
    std::string text() { return component<tb::Text>("/Panel/Text")->text; }
};

TEST_F(Hint, FollowsTheDeviceOnTheFirstLevelsForAFewSeconds) {
    start(0);
    ASSERT_TRUE(shown());
    EXPECT_NE(text().find("Drag the wheel"), std::string::npos) << text();
    // A press of a single frame is enough, and the text is read after the key is up: the hint goes
    // by the device used last, not by what is held now.
    engine.input().setKey(tb::Key::W, true);
    frames(1);
    engine.input().setKey(tb::Key::W, false);
    frames(1);
    EXPECT_NE(text().find("W / Up drive"), std::string::npos) << text();
    engine.input().setPadButton(tb::PadButton::A, true);
    frames(1);
    engine.input().setPadButton(tb::PadButton::A, false);
    frames(1);
    // Tests that the keyboard text has gone, leaving the wording for the controller open.
    EXPECT_EQ(text().find("W / Up"), std::string::npos) << "a controller's buttons now: " << text();
    seconds(7);
    EXPECT_FALSE(shown());
}

TEST_F(Hint, LaterLevelsDoNotShowIt) {
    // Level 0 shows the hint and level 2 doesn't; where exactly it stops in between is not pinned
    // down here.
    start(2);
    EXPECT_FALSE(shown());
}

}  // namespace
}  // namespace drivingtest
