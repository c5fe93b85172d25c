// The game's own screens as a player meets them: the coin shop closes up its row and tells what a
// video paid, the level select marks the level Play would start, the garage says which truck is
// already the player's, and the level's panels take the driving controls off the screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/odulsure.h"
#include "app/register_all.h"
#include "career/LevelSelect.h"
#include "career/VehicleSelect.h"
#include "level/ParkingManager.h"
#include "level/PauseMen.h"
#include "platform/ads/engine_ads.h"
#include "platform/builtin/widgets.h"
#include "game/common/drive.h"
#include "platform/vehicle/vehicle_controller.h"
#include "state/keys.h"
#include "support/game_test.h"

namespace {

struct Screen {
    explicit Screen(const char* scene, const char* ads = "load-delay 0; play-length 1") {
        tb::installAds(t.engine, ads);
        state::set(t.store, state::kKayit, 1);
        state::set(t.store, state::kLoaded, 3);  // the chase camera does not reload the level again
        t.load(scene);
        t.frames(2);
    }
    tb::GameObject* at(const std::string& path) { return t.engine.activeScene().findPath(path); }
    bool shown(const std::string& path) { return at(path)->activeInHierarchy(); }
    float x(const std::string& path) { return at(path)->getComponent<tb::Widget>()->position.x; }

    tbtest::GameTest t{game::registerAll};
};

TEST(CoinShop, AWatchedVideoClosesTheRowAndTellsWhatItPaid) {
    Screen s("Shop");
    const std::vector<std::string> cards = {"Coins100", "Coins500", "RedRims", "YellowRims"};
    auto card = [](const std::string& name) { return "/Canvas/Offers/" + name; };
    // Four cards of 250 with 30 between them, centred.
    std::vector<float> before;
    for (const std::string& c : cards) before.push_back(s.x(card(c)));
    EXPECT_EQ(before, (std::vector<float>{220, 500, 780, 1060}));
    EXPECT_FALSE(s.shown("/Canvas/Gained"));
    s.t.seconds(0.5);  // the videos load

    ASSERT_TRUE(s.t.press(card("Coins100") + "/Watch"));
    s.t.seconds(1.5);  // watched to the end
    EXPECT_FALSE(s.shown(card("Coins100")));
    EXPECT_EQ(s.t.store.getInt("Coins"), 1500);  // the first run's 1400 and the grant
    EXPECT_TRUE(s.shown("/Canvas/Gained"));
    EXPECT_EQ(s.t.component<tb::Text>("/Canvas/Gained")->text, "+100 coins");
    // The three left close up round the middle, each with its button.
    EXPECT_FLOAT_EQ(s.x(card("Coins500")), 360);
    EXPECT_FLOAT_EQ(s.x(card("RedRims")), 640);
    EXPECT_FLOAT_EQ(s.x(card("YellowRims")), 920);
    EXPECT_FLOAT_EQ(s.x(card("RedRims") + "/Watch"), 640);

    s.t.seconds(3.1);
    EXPECT_FALSE(s.shown("/Canvas/Gained"));
    ASSERT_TRUE(s.t.press(card("Coins500") + "/Watch"));
    s.t.seconds(1.5);
    EXPECT_EQ(s.t.component<tb::Text>("/Canvas/Gained")->text, "+500 coins");
    EXPECT_TRUE(s.shown(card("Coins500")));  // that grant keeps its card
    EXPECT_EQ(s.t.errorCount(), 0) << s.t.lastError();
}

TEST(CoinShop, AVideoClosedEarlyPaysNothingAndSaysNothing) {
    Screen s("Shop", "load-delay 0; play-length 1; close-early on");
    s.t.seconds(0.5);
    ASSERT_TRUE(s.t.press("/Canvas/Offers/Coins100/Watch"));
    s.t.seconds(2.0);
    EXPECT_EQ(s.t.logLinesWith("HandleRewardedAdClosed event received"), 1);
    EXPECT_TRUE(s.shown("/Canvas/Offers/Coins100"));
    EXPECT_FALSE(s.shown("/Canvas/Gained"));
    EXPECT_FLOAT_EQ(s.x("/Canvas/Offers/Coins100"), 220);
    EXPECT_EQ(s.t.store.getInt("Coins"), 1400);
}

TEST(LevelSelect, TheLevelPlayWouldStartIsMarked) {
    Screen s("giris");
    auto mark = [&](int level) {
        return s.shown("/Canvas/LevelSelect/Level" + std::to_string(level) + "/Picked");
    };
    // A fresh save: the first level, the only one open.
    EXPECT_TRUE(mark(0));
    ASSERT_TRUE(s.t.press("/Canvas/LevelSelect/Level1/Pick"));  // locked: ignored
    s.t.frames(1);
    EXPECT_TRUE(mark(0));
    EXPECT_FALSE(mark(1));

    state::set(s.t.store, state::kTruckLevelNum, 3);
    s.t.load("giris");
    s.t.frames(1);
    ASSERT_TRUE(s.t.press("/Canvas/LevelSelect/Level2/Pick"));
    s.t.frames(1);
    for (int level = 0; level < 8; ++level) EXPECT_EQ(mark(level), level == 2) << level;
}

// Forty levels, eight a page: the arrows turn the pages, each hidden where it cannot go, and a
// tile picked on a later page is the one Play starts.
TEST(LevelSelect, PagesThroughEveryLevelEightAtATime) {
    Screen s("giris");
    state::set(s.t.store, state::kTruckLevelNum, 40);
    s.t.load("giris");
    s.t.frames(1);
    auto tile = [&](int level) { return s.shown("/Canvas/LevelSelect/Level" + std::to_string(level)); };
    auto page = [&] { return s.t.component<tb::Text>("/Canvas/LevelSelect/Page")->text; };
    auto onlyPage = [&](int p) {
        for (int level = 0; level < 40; ++level) EXPECT_EQ(tile(level), level / 8 == p) << "level " << level;
    };
    EXPECT_EQ(s.t.component<game::LevelSelect>("/Canvas/LevelSelect")->Locks.size(), 40u);
    onlyPage(0);
    EXPECT_EQ(page(), "Page 1 / 5");
    EXPECT_FALSE(s.shown("/Canvas/LevelSelect/Previous"));

    ASSERT_TRUE(s.t.press("/Canvas/LevelSelect/Next"));
    s.t.frames(1);
    onlyPage(1);
    EXPECT_EQ(page(), "Page 2 / 5");
    EXPECT_TRUE(s.shown("/Canvas/LevelSelect/Previous"));
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(s.t.press("/Canvas/LevelSelect/Next"));
    s.t.frames(1);
    onlyPage(4);
    EXPECT_FALSE(s.shown("/Canvas/LevelSelect/Next"));
    // The last page's tiles stand where the first page's do.
    EXPECT_FLOAT_EQ(s.x("/Canvas/LevelSelect/Level33/Card"), s.x("/Canvas/LevelSelect/Level1/Card"));

    ASSERT_TRUE(s.t.press("/Canvas/LevelSelect/Level37/Pick"));
    s.t.frames(1);
    EXPECT_TRUE(s.shown("/Canvas/LevelSelect/Level37/Picked"));
    ASSERT_TRUE(s.t.press("/Canvas/LevelSelect/Previous"));
    s.t.frames(1);
    onlyPage(3);
    EXPECT_EQ(s.t.errorCount(), 0) << s.t.lastError();
    ASSERT_TRUE(s.t.press("/Canvas/LevelSelect/Play"));
    EXPECT_EQ(state::get(s.t.store, state::kTruckLevelId), 37);
}

TEST(Garage, AnOwnedTruckSaysOwnedInsteadOfItsPrice) {
    Screen s("Garage");
    auto owned = [&] { return s.shown("/Garaj/Canvas/Main/Owned"); };
    auto price = [&] { return s.shown("/Garaj/Canvas/Main/Price"); };
    EXPECT_TRUE(owned());  // truck 0, owned from the first run
    EXPECT_FALSE(price());

    ASSERT_TRUE(s.t.press("/Garaj/Canvas/Main/Browse/Next"));
    s.t.frames(1);
    EXPECT_FALSE(owned());
    EXPECT_TRUE(price());
    EXPECT_EQ(s.t.component<tb::Text>("/Garaj/Canvas/Main/Price")->text, "6000 $");

    state::set(s.t.store, state::kCoins, 6000);
    s.t.frames(1);
    ASSERT_TRUE(s.t.press("/Garaj/Canvas/Main/Buy"));
    s.t.frames(1);
    EXPECT_TRUE(owned());
    EXPECT_FALSE(price());
    EXPECT_EQ(s.t.errorCount(), 0) << s.t.lastError();
}

TEST(Level, PanelsTakeTheDrivingControlsOffTheScreenUntilTheyClose) {
    Screen s("Parking");
    s.t.seconds(3.5);  // past the intro hold
    ASSERT_TRUE(s.shown("/Canvas/Controls"));

    s.t.component<game::PauseMen>("/DrivingControls")->Pause();
    s.t.frames(1);
    EXPECT_FALSE(s.shown("/Canvas/Controls"));
    ASSERT_TRUE(s.t.press("/Canvas/PauseMenu/ShowHelp"));
    ASSERT_TRUE(s.t.press("/Canvas/PauseMenu/Resume"));  // shows the controls; help is still open
    s.t.frames(1);
    EXPECT_FALSE(s.shown("/Canvas/Controls"));
    ASSERT_TRUE(s.t.press("/Canvas/Help/Close"));
    s.t.frames(1);
    EXPECT_TRUE(s.shown("/Canvas/Controls"));

    // Out of time: the failure panel; five more minutes close it and give the controls back.
    s.t.component<game::ParkingManager>("/Manager")->TimeFailed();
    s.t.frames(1);
    EXPECT_TRUE(s.shown("/Canvas/Failed"));
    EXPECT_FALSE(s.shown("/Canvas/Controls"));
    s.t.component<game::odulsure>("/ExtraTime")->debugss();
    s.t.frames(1);
    EXPECT_FALSE(s.shown("/Canvas/Failed"));
    EXPECT_TRUE(s.shown("/Canvas/Controls"));
    EXPECT_EQ(s.t.errorCount(), 0) << s.t.lastError();
}

// The par times come from the levels' drives, which the level select reads without loading the
// level scene, and the finish panel shows the player's own time beside the level's par.
TEST(ParTimes, TheLevelSelectAndTheFinishPanelShowTheDrivesPar) {
    auto drives = game::loadDrives(TB_CONTENT_DIR, "Parking");
    ASSERT_TRUE(drives);
    Screen menu("giris");
    for (int level : {0, 1, 10}) {
        const game::LevelDrive* drive = drives->find(level);
        ASSERT_TRUE(drive && drive->par) << level;
        EXPECT_EQ(menu.t.component<tb::Text>("/Canvas/LevelSelect/Level" + std::to_string(level) + "/ParTime")->text,
                  "par " + game::minutesAndSeconds(*drive->par));
    }

    Screen level("Parking");
    auto* truck = level.t.engine.findObjectOfType<tb::VehicleController>();
    ASSERT_NE(truck, nullptr);
    level.t.seconds(9.0);
    const tb::Transform& bay = level.at("/Levels/L0/Bay")->transform();
    truck->Teleport(bay.position() + tb::Vec3{0, 0.05f, 0}, bay.rotation());
    level.t.seconds(5.0);
    ASSERT_TRUE(level.shown("/Canvas/Finish"));
    // 9 seconds before the teleport, then the 4 seconds of the parked countdown (and a frame or two).
    EXPECT_EQ(level.t.component<tb::Text>("/Canvas/Finish/Yours")->text,
              "0:13, par " + game::minutesAndSeconds(*drives->find(0)->par));
}

}  // namespace

