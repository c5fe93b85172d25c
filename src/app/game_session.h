#pragma once
// One running game: the save store in the data folder, the engine, the registry of every
// component type and the content's scenes. Shared by the window and the headless runner.
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/scenes/registry.h"
#include "platform/scenes/scene_files.h"

namespace tb {

struct SessionOptions {
    std::string dataDir;  // empty: the default data folder
    bool devMode = false;
    bool headless = false;
    bool memoryStore = false;
    bool record = false;  // every run of a level is recorded into the data folder (run_recorder.h)  // a save that lives only as long as the session (prove, replay)
    uint64_t seed = 0;
    std::ostream* logTo = nullptr;  // every log line as it is written
    // Folders of scenes and prefabs beside the game's content (--content DIR): the tests' own.
    std::vector<std::string> contentDirs;
};

// Settings of this machine, not of the save: data-dir/settings.json, e.g.
//   {"devMode": false, "storePagePrefix": "https://...", "moreGamesUrl": "", "ads": "load-delay 0.5"}
// A missing or broken file gives the defaults (a broken one says so in the log).
AppSettings loadAppSettings(const std::string& dataDir, Log& log, std::string* adsCommands);

class GameSession {
public:
    explicit GameSession(const SessionOptions& options);
    ~GameSession();

    Engine& engine() { return *engine_; }
    const Registry& registry() const { return registry_; }
    SceneFiles& sceneFiles() { return *files_; }
    // Commands for the simulated ads SDK (see platform/ads).
    std::function<bool(const std::string&, std::string&)> adsCommand();

private:
    Log bootLog_;
    std::unique_ptr<PreferenceStore> store_;
    std::unique_ptr<Engine> engine_;
    Registry registry_;
    std::unique_ptr<SceneFiles> files_;
};

}  // namespace tb
