#pragma once
// A headless game with the advertising components on the engine's own simulated ads SDK: the
// manager scene the tests build on, the SDK's commands, and frames run until something happens.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ads/AdManager.h"
#include "ads/register.h"
#include "garage/register.h"
#include "level/register.h"
#include "platform/ads/engine_ads.h"
#include "platform/physics/register.h"
#include "support/game_test.h"

namespace adstest {

using tb::ads::AdFormat;

// A manager with every format switched on, and the scene's buttons bound to its operations.
inline std::string managerObject(const std::string& extraFields = "") {
    return R"({"name": "Ads", "components": [{"type": "AdManager",
        "bannerID": "banner-unit", "interstitialID": "interstitial-unit", "rewardedVideoID": "rewarded-unit",
        "rewardedInterstitialID": "rewarded-interstitial-unit", "appOpenID": "app-open-unit")" +
           extraFields + "}]}";
}

inline std::string buttonsObject() {
    std::string children;
    for (const char* op : {"BannerGoster", "BannerGizle", "InsterstitialGoster", "InterstitialReklamAl",
                           "ShowRewardedInterstitialAd", "ShowAppOpenAd"}) {
        if (!children.empty()) children += ",";
        children += std::string(R"({"name": ")") + op +
                    R"(", "components": [{"type": "Button", "onClick": [)" +
                    R"({"target": "/Ads", "component": "AdManager", "op": ")" + op + R"("}]}]})";
    }
    return R"({"name": "Canvas", "components": [{"type": "Canvas"}], "children": [)" + children + "]}";
}

inline std::string scene(const std::vector<std::string>& objects) {
    std::string out = R"({"objects": [)";
    for (size_t i = 0; i < objects.size(); ++i) out += (i ? "," : "") + objects[i];
    return out + "]}";
}

class AdsGame : public tbtest::GameTest {
public:
    // `more` registers the components of other folders a test's scenes hold.
    template <class... More>
    explicit AdsGame(More... more)
        : tbtest::GameTest(tb::registerPhysics, game::registerGarage, game::registerLevel, game::registerAds,
                           more...) {}

    tb::ads::AdsSdk& sdk() { return engine.service<tb::EngineAds>().sdk(); }
    void ads(const std::string& command) {
        tb::ads::CommandResult r = sdk().applyCommand(command);
        ASSERT_TRUE(r) << command << ": " << r.error;
    }
    game::AdManager* manager() { return game::AdManager::instance.get(); }
    double now() const { return engine.time().realtime; }
    int loads(AdFormat format) { return sdk().loadCount(format); }

    // Loads the manager's scene and runs the first frame, in which the manager starts.
    void startManager(const std::string& extraFields = "", std::vector<std::string> more = {}) {
        more.insert(more.begin(), {managerObject(extraFields), buttonsObject()});
        loadText("Ads", scene(more));
        frames(1);
    }

    // Frames until `done` holds or `limit` more seconds of real time have passed; whether it held.
    bool runUntil(const std::function<bool()>& done, double limit, double dt = 1.0 / 60) {
        const double end = now() + limit;
        while (!done()) {
            if (now() >= end) return false;
            frames(1, dt);
        }
        return true;
    }
    void runFor(double seconds, double dt = 1.0 / 60) {
        const double end = now() + seconds - 1e-9;
        while (now() < end) frames(1, dt);
    }
    bool onScreen(AdFormat format) {
        auto ad = sdk().fullScreenAd();
        return ad && ad->format == format;
    }
    // Runs until the ad on screen has left it.
    bool runUntilOffScreen(double limit = 30) {
        return runUntil([&] { return !sdk().fullScreenAd(); }, limit);
    }
    // After a show request: runs until an ad comes on screen (false if none does) and has left it.
    bool playOut(double limit = 30) {
        return runUntil([&] { return sdk().fullScreenAd().has_value(); }, 1) && runUntilOffScreen(limit);
    }

    int count(const std::string& line) { return engine.log().count(line); }
    // The info lines written since `from` (an index into the log).
    std::vector<std::string> linesSince(size_t from) {
        std::vector<std::string> out;
        const auto& lines = engine.log().lines();
        for (size_t i = from; i < lines.size(); ++i) out.push_back(lines[i].text);
        return out;
    }
    size_t logSize() { return engine.log().lines().size(); }
    std::vector<std::string> errors() {
        std::vector<std::string> out;
        for (const auto& l : engine.log().lines())
            if (l.level == tb::LogLevel::Error) out.push_back(l.text);
        return out;
    }

    bool active(const std::string& path) {
        tb::GameObject* o = engine.activeScene().findPath(path);
        return o && o->activeInHierarchy();
    }

    // The application goes to the background and comes back.
    void backgroundAndReturn() {
        engine.setApplicationPaused(true);
        engine.setApplicationPaused(false);
    }
};

}  // namespace adstest
