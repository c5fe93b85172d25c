// The window on its own, without the game's components: the engine's built-in components, the
// content's scenes, an in-memory store. For trying the renderer, the UI, the sound and the input
// on scenes such as tests/content/scenes/demo.json, and for the GUI smoke tests.
//   tb_windowed_demo [--scene NAME] [--frames N] [--screenshot FILE] [--quality 0|1|2]
//                    [--effects on|off] [--ad interstitial|rewarded|banner] [--cycle-quality] [--frame-stats]
//                    [--hold KEY]   (the key, by SDL's name, goes down at frame 20 and stays down)
//                    [--content DIR] [--data-dir IGNORED]
#include <SDL.h>

#include <cstdio>
#include <iostream>
#include <string>

#include "platform/ads/engine_ads.h"
#include "platform/builtin/render_components.h"
#include "platform/builtin/widgets.h"
#include "platform/core/engine.h"
#include "platform/host/windowed.h"
#include "platform/scenes/registry.h"
#include "platform/scenes/scene_files.h"
#include "platform/store/memory_preference_store.h"
#ifdef TB_WITH_GAME
#include "app/register_all.h"
#else
#include "platform/builtin/register.h"
#include "platform/physics/register.h"
#endif

int main(int argc, char** argv) {
    tb::WindowedOptions options;
    options.startScene = "demo";
    std::string content = TB_CONTENT_DIR;
    int quality = -1;
    std::string effects, ad;
    bool cycleQuality = false;
    std::string hold;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "%s needs a value\n", a.c_str());
                std::exit(2);
            }
            return argv[++i];
        };
        if (a == "--scene")
            options.startScene = value();
        else if (a == "--frames")
            options.screenshotFrames = std::stoll(value());
        else if (a == "--screenshot")
            options.screenshotPath = value();
        else if (a == "--quality")
            quality = std::stoi(value());
        else if (a == "--effects")
            effects = value();
        else if (a == "--ad")
            ad = value();
        else if (a == "--cycle-quality")
            cycleQuality = true;
        else if (a == "--hold")
            hold = value();
        else if (a == "--frame-stats")
            options.frameStats = true;
        else if (a == "--content")
            content = value();
        else if (a == "--data-dir")
            value();  // the store is in memory
        else if (a == "--fullscreen")
            options.fullscreen = true;
        else {
            std::fprintf(stderr, "unknown option %s\n", a.c_str());
            return 2;
        }
    }
    tb::MemoryPreferenceStore store;
    tb::Engine engine(store);
    engine.log().sink = [](const tb::LogLine& l) {
        std::cerr << (l.level == tb::LogLevel::Error ? "[error] " : "") << l.text << "\n";
    };
    tb::Registry registry;
#ifdef TB_WITH_GAME
    game::registerAll(registry);
#else
    tb::registerBuiltins(registry);
    tb::registerPhysics(registry);
#endif
    tb::SceneFiles files(registry, content);
    files.addContentDir(TB_TEST_CONTENT_DIR);
    files.install(engine);
    if (quality >= 0) engine.app().setQualityLevel(quality);
    // Ads of the simulated SDK, shown as soon as they have loaded.
    std::shared_ptr<tb::ads::InterstitialAd> interstitial;
    std::shared_ptr<tb::ads::RewardedAd> rewarded;
    std::shared_ptr<tb::ads::BannerView> banner;
    options.beforeFrame = [&](long long frame) {
        // Every level in turn, as a player flicking through the settings would.
        if (cycleQuality) engine.app().setQualityLevel(int(frame % 3));
        // A key pressed through SDL's own queue, so it takes the player's way in.
        if (!hold.empty() && frame == 20) {
            SDL_Event e{};
            e.type = SDL_KEYDOWN;
            e.key.state = SDL_PRESSED;
            e.key.keysym.sym = SDL_GetKeyFromName(hold.c_str());
            SDL_PushEvent(&e);
        }
        if (frame == 0 && !effects.empty()) {
            // Switches the main camera's image effects once the scene is there.
            bool on = effects == "on";
            for (auto* b : engine.findObjectsOfType<tb::Bloom>(true)) b->setEnabled(on);
            for (auto* s : engine.findObjectsOfType<tb::SunShafts>(true)) s->setEnabled(on);
        }
        if (ad.empty()) return;
        tb::ads::AdsSdk& sdk = engine.service<tb::EngineAds>().sdk();
        if (frame == 0) {
            sdk.config().loadDelay = 0.2;
            if (ad == "interstitial")
                (interstitial = sdk.createInterstitialAd("demo-interstitial"))->loadAd({});
            if (ad == "rewarded") (rewarded = sdk.createRewardedAd("demo-rewarded"))->loadAd({});
            if (ad == "banner")
                (banner = sdk.createBannerView("demo-banner", tb::ads::AdSize::banner(),
                                               tb::ads::AdPosition::Bottom))
                    ->loadAd({});
        }
        if (interstitial && interstitial->isLoaded()) interstitial->show();
        if (rewarded && rewarded->isLoaded()) rewarded->show();
    };
    return tb::runWindowed(engine, options);
}
