#pragma once
// A parsed content file, for code that reads JSON with the same limits as the scene loader.
#include <nlohmann/json.hpp>
#include <string>

#include "platform/scenes/scene_files.h"

namespace tb {

struct SceneFiles::Document {
    nlohmann::json root;
    std::string label;
};

// What a JSON library error says, without the library's "[json.exception...]" prefix.
std::string libraryMessage(const nlohmann::json::exception& e);

}  // namespace tb
