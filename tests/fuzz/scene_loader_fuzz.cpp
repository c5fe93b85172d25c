// Fuzz target: any bytes given to the scene loader end in a loaded scene or a LoadError.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/builtin/widgets.h"
#include "platform/core/engine.h"
#include "platform/scenes/scene_files.h"
#include "platform/store/memory_preference_store.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static tb::Registry registry = [] {
        tb::Registry r;
        tb::registerBuiltins(r);
        return r;
    }();
    tb::MemoryPreferenceStore store;
    tb::Engine engine(store);
    tb::SceneFiles files(registry, TB_CONTENT_DIR);
    files.install(engine);
    tb::Scene scene(engine, "fuzz");
    try {
        files.loadSceneText(std::string(reinterpret_cast<const char*>(data), size), "fuzz.json", scene);
        scene.setLive();
        engine.frame(1.0 / 60);
    } catch (const tb::LoadError&) {
    }
    return 0;
}
