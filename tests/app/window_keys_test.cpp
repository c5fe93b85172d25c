// A key in the window and a sim script's key step go the same way: two engines side by side run
// the level, one fed SDL's key events through the window's input host, the other the script's
// steps, and every frame of the truck is the same.
#include <gtest/gtest.h>

#include "app/register_all.h"
#include "app/sim_runner.h"
#include "driving/VehicleController2017.h"
#include "platform/input/input_host.h"
#include "support/game_test.h"

namespace {

SDL_Event keyEvent(SDL_Keycode key, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = key;
    return e;
}

struct Pose {
    tb::Vec3 position;
    tb::Vec3 forward;
};

Pose truckPose(tbtest::GameTest& t) {
    auto* truck = t.engine.findObjectOfType<game::VehicleController2017>();
    if (!truck) return {};
    return {truck->transform().position(), truck->transform().forward()};
}

TEST(WindowKeys, AKeyInTheWindowAndASimKeyStepGiveTheSameFrames) {
    // Past the level's fade: W from frame 200, D held for 20 frames, W let go at 260.
    struct Press {
        long long frame;
        const char* key;
        SDL_Keycode sdl;
        bool down;
    };
    const Press presses[] = {{200, "W", SDLK_w, true}, {215, "D", SDLK_d, true}, {235, "D", SDLK_d, false},
                             {260, "W", SDLK_w, false}};
    constexpr int kFrames = 300;

    tbtest::GameTest window(game::registerAll), sim(game::registerAll);
    window.load("Parking");
    sim.load("Parking");
    tb::input::InputHost host(window.engine.input());
    std::string steps = "[";
    for (const Press& p : presses)
        steps += std::string(steps.size() > 1 ? "," : "") + R"({"frame": )" + std::to_string(p.frame) +
                 R"(, "key": ")" + p.key + R"(", "down": )" + (p.down ? "true" : "false") + "}";
    tb::SimScript script = tb::parseSimScript(steps + "]", "keys.json");
    tb::SimRunner runner(sim.engine, sim.registry);

    int differing = 0;
    for (long long f = 0; f < kFrames; ++f) {
        host.beginFrame();
        for (const Press& p : presses)
            if (p.frame == f) host.handleEvent(keyEvent(p.sdl, p.down), false, false);
        host.endFrame();
        window.engine.frame(1.0 / 60);

        sim.engine.input().beginFrame();
        std::string failure;
        ASSERT_TRUE(runner.applyDue(script, f, double(f) / 60, failure)) << failure;
        sim.engine.frame(1.0 / 60);

        Pose a = truckPose(window), b = truckPose(sim);
        if (!(a.position == b.position && a.forward == b.forward)) ++differing;
    }
    EXPECT_EQ(differing, 0);
    Pose end = truckPose(sim);
    EXPECT_GT(end.position.z, 1) << "the keys drove the truck";
    EXPECT_GT(end.forward.x, 0.01) << "and D turned it right";
    EXPECT_EQ(window.errorCount(), 0) << window.lastError();
}

}  // namespace
