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

}  // namespace tb
