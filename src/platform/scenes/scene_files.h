#pragma once
// Scene and prefab files: content/scenes/NAME.json, content/prefabs/NAME.json, the shared
// materials of content/materials.json and the sound clips of content/audio/clips.json.
//
// A file lists objects:
//   { "name": "Manager", "tag": "Manager", "active": true,
//     "position": [0, 0, 0], "rotation": [0, 90, 0], "scale": [1, 1, 1],
//     "components": [ { "type": "ParkingManager", "enabled": true, "sure": 60, "panel": "/Canvas/Finish" } ],
//     "children": [ ... ] }
// or prefab instances:
//   { "prefab": "truck0", "name": "Truck", "position": [...],
//     "overrides": { "Body/Wheel:WheelCollider.radius": 0.6, ":Truck.carID": 3 } }
// Strings are object paths ("/Root/Child"), material, prefab or clip names, as the field's type
// says. A UI event is { "target": "/Manager", "component": "ParkingManager", "op": "Restart", "arg": 2 }.
// Files are strict JSON, read by json_reader.h. An entry's keys are taken in file order: of two
// faults in one entry, an error names the first in the file.
// Errors name the file, the object path and the field.
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/scenes/registry.h"

namespace tb {

class LoadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class SceneFiles {
public:
    SceneFiles(const Registry& registry, std::string contentDir);

    // Makes `engine` load scenes from here, share the content's materials and clips, and
    // deliver messages by name.
    void install(Engine& engine);

    const std::string& contentDir() const { return contentDir_; }
    // Another folder of scenes/ and prefabs/ (the tests' own, beside the tests): a scene or
    // prefab not in the game's content is looked up in these, in the order added. Models,
    // textures, materials and clips are the game's alone.
    void addContentDir(std::string dir) { extraDirs_.push_back(std::move(dir)); }
    const std::vector<std::string>& extraContentDirs() const { return extraDirs_; }
    bool sceneExists(const std::string& name) const;
    std::vector<std::string> sceneNames() const;

    // Fills `into` from content/scenes/NAME.json. Throws LoadError.
    void loadScene(const std::string& name, Scene& into);
    // Fills `into` from JSON text; `label` names it in errors. Throws LoadError.
    void loadSceneText(const std::string& text, const std::string& label, Scene& into);
    // The prefab content/prefabs/NAME.json, read once. Throws LoadError.
    std::shared_ptr<const Prefab> prefab(const std::string& name);
    // Loads the shared materials and clips (once per engine).
    void loadSharedAssets(Engine& engine);

    // Validates one content file without keeping it; returns the problem, or "" when sound.
    std::string checkFile(const std::string& path, Engine& scratch);

    // Files above this size are refused before parsing.
    static constexpr size_t kMaxFileBytes = 16u << 20;
    // Objects and arrays nested deeper than this are refused.
    static constexpr int kMaxDepth = 128;

    // Reads and parses a JSON file or text with the limits above (malformed: line and column).
    // The document is in json_document.h.
    struct Document;
    static std::shared_ptr<Document> parse(std::string text, const std::string& label);
    static std::shared_ptr<Document> parseFile(const std::string& path, const std::string& label);

private:
    void buildScene(const Document& doc, Scene& into);
    friend class FilePrefab;
    friend class TreeBuilder;
    const Registry* registry_;
    std::string contentDir_;
    std::vector<std::string> extraDirs_;
    // The file `sub` ("scenes/x.json") of the first content folder that has it; empty if none.
    std::string findFile(const std::string& sub) const;
    std::map<std::string, std::shared_ptr<const Prefab>> prefabs_;
    // Scene files as last parsed, with the size and time of the file they were read from.
    struct ParsedScene {
        uintmax_t size = 0;
        std::filesystem::file_time_type written;
        std::shared_ptr<Document> doc;
    };
    std::map<std::string, ParsedScene> parsedScenes_;
    std::vector<std::string> building_;  // prefab names being built, to catch cycles
    Engine* sharedLoadedFor_ = nullptr;
};

}  // namespace tb
