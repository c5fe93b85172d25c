// Fuzz target: any bytes given to the scene loader, as a scene or as a prefab file, end in a
// loaded tree or in the loader's own error naming the file, never in another exception.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/builtin/register.h"
#include "platform/builtin/widgets.h"
#include "platform/core/engine.h"
#include "platform/scenes/scene_files.h"
#include "platform/store/memory_preference_store.h"

namespace {

const tb::Registry& registry() {
    static tb::Registry r = [] {
        tb::Registry made;
        tb::registerBuiltins(made);
        return made;
    }();
    return r;
}

// A content folder of one prefab, which each input overwrites: prefabs are only read from files.
struct PrefabFolder {
    std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("truckbay-fuzz-" + std::to_string(getpid()));
    PrefabFolder() { std::filesystem::create_directories(root / "prefabs"); }
    ~PrefabFolder() {
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }
};

void mustNameFile(const std::string& error, const std::string& label) {
    if (error.rfind(label + ": ", 0) != 0) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    {
        tb::MemoryPreferenceStore store;
        tb::Engine engine(store);
        tb::SceneFiles files(registry(), TB_CONTENT_DIR);
        files.addContentDir(TB_TEST_CONTENT_DIR);
        files.install(engine);
        tb::Scene scene(engine, "fuzz");
        try {
            files.loadSceneText(text, "fuzz.json", scene);
            scene.setLive();
            engine.frame(1.0 / 60);
        } catch (const tb::LoadError& e) {
            mustNameFile(e.what(), "fuzz.json");
        }
    }
    static PrefabFolder folder;
    std::string path = (folder.root / "prefabs" / "fuzz.json").string();
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
    tb::MemoryPreferenceStore store;
    tb::Engine engine(store);
    tb::SceneFiles files(registry(), folder.root.string());
    files.install(engine);
    std::string problem = files.checkFile(path, engine);
    if (!problem.empty()) mustNameFile(problem, "prefabs/fuzz.json");
    return 0;
}
