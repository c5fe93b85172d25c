// One frame of a parking level's own logic without physics: the manager, the six sensors told
// of the truck as a physics step would tell them, 30 obstacles, the wallet and both menus.
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>

#include "driving/register.h"
#include "garage/register.h"
#include "level/ParkingManager.h"
#include "level/register.h"
#include "platform/builtin/register.h"
#include "platform/builtin/widgets.h"
#include "platform/core/engine.h"
#include "platform/scenes/registry.h"
#include "platform/scenes/scene_files.h"
#include "platform/store/memory_preference_store.h"

namespace {

std::string levelScene() {
    std::ifstream in(std::string(TB_LEVEL_FIXTURES) + "/level_fixture.json");
    std::ostringstream s;
    s << in.rdbuf();
    std::string text = s.str();
    // No physics here: the truck is a plain tagged object.
    std::string body = R"(, "components": [{"type": "Rigidbody", "mass": 1000, "useGravity": false}])";
    text.erase(text.find(body), body.size());
    std::string obstacles;
    for (int i = 0; i < 28; ++i)
        obstacles += R"({"name": "Obstacle)" + std::to_string(i) +
                     R"(", "components": [{"type": "CollisionItem", "sistem": "/Wallet"}]},)" + "\n";
    std::string anchor = R"({"name": "Cone")";
    text.insert(text.find(anchor), obstacles);
    return text;
}

struct LevelRig {
    tb::MemoryPreferenceStore store;
    tb::Engine engine{store};
    tb::Registry registry;
    tb::SceneFiles files{registry, TB_CONTENT_DIR};
    std::vector<tb::Component*> sensors;
    tb::Component* truckCollider = nullptr;

    LevelRig() {
        files.addContentDir(TB_TEST_CONTENT_DIR);
        tb::registerBuiltins(registry);
        game::registerGarage(registry);
        game::registerLevel(registry);
        game::registerDriving(registry);
        for (const char* clip : {"level_win", "level_lose", "level_alarm"}) engine.clips().getOrCreate(clip);
        files.install(engine);
        std::string text = levelScene();
        engine.setSceneLoader([this, text](const std::string&, tb::Scene& into, std::string&) {
            files.loadSceneText(text, "bench level", into);
            return true;
        });
        engine.loadSceneNow("level");
        tb::GameObject& truck = engine.createObject("TruckBody");
        truck.setTag("Player");
        truckCollider = &truck.addComponent<tb::Canvas>();
        for (const char* path : {"/Sensors/Corner1", "/Sensors/Corner2", "/Sensors/Corner3",
                                 "/Sensors/Corner4", "/Sensors/Front", "/Sensors/Back"})
            sensors.push_back(engine.activeScene().findPath(path)->components().front().get());
        for (int i = 0; i < 200; ++i) engine.frame(1.0 / 60);  // past the pause menu's intro
    }
    void frame() {
        for (tb::Component* s : sensors) s->onTriggerStay(*truckCollider);
        engine.frame(1.0 / 60);
    }
};

// range(0) = 0: the truck drives about (the bay resets every frame); 1: parked, the countdown runs
// (the 4-second hold is restarted before it can finish, so every frame is a parked one).
void BM_LevelLogicFrame(benchmark::State& state) {
    LevelRig rig;
    game::ParkingManager* m =
        rig.engine.activeScene().findPath("/Manager")->getComponent<game::ParkingManager>();
    bool parked = state.range(0) != 0;
    int frames = 0;
    for (auto _ : state) {
        m->t0 = m->t1 = m->t2 = m->t3 = m->tFront = m->tBack = parked && (frames++ % 200 != 0);
        rig.frame();
    }
    if (rig.engine.activeScene().findPath("/Canvas/Finish")->activeSelf())
        state.SkipWithError("the level finished");
}
BENCHMARK(BM_LevelLogicFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
