// The rewarded grants behind their buttons: coins through the wallet, the bonus written to the
// saved balance, red and yellow wheels; nothing for a video closed early, only the latest
// request paid, and nothing paid to a component that has gone.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "ads/odullupara.h"
#include "ads_test.h"
#include "state/keys.h"

namespace adstest {
namespace {

// The scene objects most tests here share: grant components on one object, and buttons whose
// onClick entries call them by path, component and op. The Grants fixture loads them beside the ad
// manager, presses a button, lets the simulated video run, and then compares the saved store, the
// Wheel material and the panel with what they were before. RedNow and YellowNow are wired
// crosswise: reds is called on odullusari and yellov on odullured. The last two tests build their
// own game, one without a manager and one without a wallet.
const char* const kGrantObjects = R"(
    {"name": "Wallet", "components": [
        {"type": "AudioSource"},
        {"type": "T_Money", "totalMoneyKey": "Coins", "totalMoneyText": "/Offers/Balance"}]},
    {"name": "Grants", "components": [
        {"type": "odullupara", "parasistem": "/Wallet", "videoPanel": "/Offers/VideoPanel"},
        {"type": "odullufinish", "totalMoneyKey": "Coins"},
        {"type": "odullured", "teker": "Wheel"},
        {"type": "odullusari", "teker": "Wheel"}]},
    {"name": "Offers", "components": [{"type": "Canvas"}], "children": [
        {"name": "Balance", "components": [{"type": "Text"}]},
        {"name": "VideoPanel", "children": [
            {"name": "Watch", "components": [{"type": "Button", "onClick": [
                {"target": "/Grants", "component": "odullupara", "op": "Ac"}]}]}]},
        {"name": "Bonus", "components": [{"type": "Button", "onClick": [
            {"target": "/Grants", "component": "odullufinish", "op": "Ac"}]}]},
        {"name": "RedVideo", "components": [{"type": "Button", "onClick": [
            {"target": "/Grants", "component": "odullured", "op": "ac"}]}]},
        {"name": "YellowVideo", "components": [{"type": "Button", "onClick": [
            {"target": "/Grants", "component": "odullusari", "op": "ac"}]}]},
        {"name": "RedNow", "components": [{"type": "Button", "onClick": [
            {"target": "/Grants", "component": "odullusari", "op": "reds"}]}]},
        {"name": "YellowNow", "components": [{"type": "Button", "onClick": [
            {"target": "/Grants", "component": "odullured", "op": "yellov"}]}]}]})";

// Every test starts from 200 coins, a white wheel and a rewarded video already loaded. White
// matters because neither wheel grant paints it, so a changed colour shows that a grant ran.
class Grants : public ::testing::Test {
protected:
    void SetUp() override {
        g.ads("play-length 2");
        // The balance and the material are set up before startManager, so both exist when the
        // scene's components wake.
        state::set(g.store, state::kCoins, 200);
        wheel = g.engine.materials().getOrCreate("Wheel");
        wheel->color = tb::Color::white();
        g.startManager("", {kGrantObjects});
        g.runFor(1);
        ASSERT_TRUE(game::AdManager::RewardedReklamHazirMi());
    }
    int coins() { return state::get(g.store, state::kCoins); }
    // Every saved key with its value, optionally leaving one key out.
    std::map<std::string, std::string> saved(const std::string& without = "") {
        std::map<std::string, std::string> out;
        // The integer, float and string of an entry all go into the text, so a value written under
        // the wrong type also shows as a difference.
        for (const auto& e : g.store.entries())
            if (e.key != without)
                out[e.key] =
                    std::to_string(e.intValue) + "|" + std::to_string(e.floatValue) + "|" + e.stringValue;
        return out;
    }
    // Presses the button and lets the video play out, watched or closed early.
    void watch(const std::string& button, bool closeEarly = false) {
        // Sent before the press because it applies to the next video only, which must be the one
        // this press shows.
        if (closeEarly) g.ads("close-next-early");
        // A failed ASSERT leaves only this helper, not the calling test, so the caller's own
        // checks still run afterwards.
        ASSERT_TRUE(g.press(button)) << button;
        ASSERT_TRUE(g.runUntil([&] { return g.sdk().fullScreenAd().has_value(); }, 1)) << "nothing shown";
        ASSERT_TRUE(g.runUntilOffScreen());
        g.frames(1);
        // Waits for the following video to load, so watch can be called again straight away.
        // Without it the next press could meet a load still running and show nothing.
        ASSERT_TRUE(g.runUntil([] { return game::AdManager::RewardedReklamHazirMi(); }, 2));
    }

    AdsGame g;
    // The same material that odullured and odullusari name as their teker, so their colour changes
    // can be read here.
    std::shared_ptr<tb::Material> wheel;
};

TEST_F(Grants, EachGrantPaysOnlyForAWatchedVideo) {
    struct Case {
        const char* button;
        int coinsAfter;
        tb::Color wheelAfter;
        bool panelAfter;
    };
    const tb::Color white = tb::Color::white();
    // The coin figures start from the 200 set for each case: the panel's video adds 100 and the
    // bonus 500, while the wheel grants leave 200. Only the panel's video hides the panel.
    const Case cases[] = {
        {"/Offers/VideoPanel/Watch", 300, white, false},
        {"/Offers/Bonus", 700, white, true},
        {"/Offers/RedVideo", 200, tb::Color::red(), true},
        {"/Offers/YellowVideo", 200, tb::Color{1.0f, 0.92156863f, 0.015686275f, 1.0f}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // Coins, wheel and panel are put back for every case, so results do not add up: without
        // this the bonus would end at 300 + 500 = 800 instead of 700.
        state::set(g.store, state::kCoins, 200);
        wheel->color = white;
        // The first case leaves the panel inactive, and findPath still finds it.
        g.engine.activeScene().findPath("/Offers/VideoPanel")->setActive(true);
        const auto before = saved();

        // The early close goes first: it must change nothing, so the same snapshot still serves as
        // the starting point for the watched video below.
        watch(c.button, /*closeEarly=*/true);
        EXPECT_EQ(saved(), before) << "closed early: the store is untouched";
        EXPECT_EQ(wheel->color, white);
        EXPECT_TRUE(g.active("/Offers/VideoPanel"));

        watch(c.button);
        EXPECT_EQ(coins(), c.coinsAfter);
        EXPECT_EQ(wheel->color, c.wheelAfter);
        EXPECT_EQ(g.active("/Offers/VideoPanel"), c.panelAfter);
        // Only the balance may change.
        auto expected = before;
        // Coins is left out on both sides, as its new value was checked above. Any other key
        // added, removed or altered fails the comparison.
        expected.erase("Coins");
        EXPECT_EQ(saved("Coins"), expected);
    }
    EXPECT_EQ(g.errorCount(), 0);
}

// 200 + 100 + 500 = 800. The bonus comes second, so the text is right only if the wallet also
// shows a balance that it did not change itself.
TEST_F(Grants, TheWalletShowsTheCoinsOfBothCoinGrants) {
    watch("/Offers/VideoPanel/Watch");
    watch("/Offers/Bonus");
    EXPECT_EQ(coins(), 800);
    EXPECT_EQ(g.engine.activeScene().findPath("/Offers/Balance")->getComponent<tb::Text>()->text, "800 $");
}

TEST_F(Grants, TheWheelColourAfterADirectSetterAndAVideo) {
    struct Case {
        const char* setter;
        const char* video;
        tb::Color after;
    };
    const tb::Color yellow{1.0f, 0.92156863f, 0.015686275f, 1.0f};
    // Each pair presses the setter of one colour and then watches the video for the other, so the
    // final check holds only if the video's colour replaces what was on the wheel.
    for (const Case& c : {Case{"/Offers/YellowNow", "/Offers/RedVideo", tb::Color::red()},
                          Case{"/Offers/RedNow", "/Offers/YellowVideo", yellow}}) {
        SCOPED_TRACE(c.video);
        ASSERT_TRUE(g.press(c.setter));
        EXPECT_NE(wheel->color, c.after) << "the setter acts at once";
        watch(c.video);
        EXPECT_EQ(wheel->color, c.after);
    }
}

TEST_F(Grants, OnlyTheLaterOfTwoRequestsIsPaid) {
    // The bonus asks first, the red wheels second, before the first video has ended.
    ASSERT_TRUE(g.press("/Offers/Bonus"));
    // Pressed without a frame in between. The manager keeps one callback, so this request takes
    // the place of the bonus, and the single video that plays pays the wheel and no coins.
    ASSERT_TRUE(g.press("/Offers/RedVideo"));
    ASSERT_TRUE(g.runUntil([&] { return g.sdk().fullScreenAd().has_value(); }, 1));
    ASSERT_TRUE(g.runUntilOffScreen());
    EXPECT_EQ(coins(), 200);
    EXPECT_EQ(wheel->color, tb::Color::red());
}

TEST_F(Grants, ARewardForAComponentThatHasGoneIsNotPaid) {
    // A scene without grant components. The manager lives on through the load and still receives
    // the reward, but the odullufinish that asked for it is gone.
    g.defineScene("Elsewhere", scene({R"({"name": "Thing"})"}));
    ASSERT_TRUE(g.press("/Offers/Bonus"));
    // The load must come after the video is up and before it ends, so that the reward arrives when
    // the component no longer exists.
    ASSERT_TRUE(g.runUntil([&] { return g.sdk().fullScreenAd().has_value(); }, 1));
    // The scene changes while the video plays.
    g.engine.loadScene("Elsewhere");
    ASSERT_TRUE(g.runUntilOffScreen());
    EXPECT_EQ(coins(), 200);
    // The lost reward is noted once in the log, and the check below shows that it does not count
    // as an error.
    EXPECT_EQ(g.count("odullufinish: the reward arrived after the component was gone; nothing granted"), 1);
    EXPECT_EQ(g.errorCount(), 0);
}

TEST(GrantsWithoutManager, RequestsDoNothing) {
    AdsGame g;
    // The wheel components name this material, and there is no fixture here to create it.
    g.engine.materials().getOrCreate("Wheel");
    g.loadText("Offers", scene({kGrantObjects}));
    g.frames(1);
    for (const char* b :
         {"/Offers/VideoPanel/Watch", "/Offers/Bonus", "/Offers/RedVideo", "/Offers/YellowVideo"})
        EXPECT_TRUE(g.press(b)) << b;
    // Leaves time for anything the presses might have put off to happen before the checks.
    g.runFor(4);
    EXPECT_FALSE(g.sdk().fullScreenAd());
    // Nothing set a balance in this test, so it reads 0 and not the fixture's 200.
    EXPECT_EQ(state::get(g.store, state::kCoins), 0);
    EXPECT_EQ(g.errorCount(), 0);
}

TEST(GrantsSceneFaults, AMissingWalletIsLoggedAndLeavesThePanelUp) {
    AdsGame g;
    g.ads("play-length 1");
    g.startManager("",
                   {R"({"name": "Grant", "components": [{"type": "odullupara", "videoPanel": "/Panel"}]})",
                    R"({"name": "Panel"})"});
    g.runFor(1);
    // Called directly, since this small scene has no button. The component has a videoPanel but no
    // parasistem.
    g.component<game::odullupara>("/Grant")->Ac();
    ASSERT_TRUE(g.runUntil([&] { return g.sdk().fullScreenAd().has_value(); }, 1));
    ASSERT_TRUE(g.runUntilOffScreen());
    // The one error comes from the grant. The panel staying up shows that the missing wallet stops
    // the grant before it hides the panel.
    EXPECT_EQ(g.errorCount(), 1);
    EXPECT_TRUE(g.active("/Panel"));
    // The manager goes on: the next video was requested before the grant failed.
    ASSERT_TRUE(g.runUntil([] { return game::AdManager::RewardedReklamHazirMi(); }, 2));
}

}  // namespace
}  // namespace adstest
