#pragma once
// A parsed content file, for code that reads JSON with the same limits and messages as the
// scene loader.
#include <nlohmann/json.hpp>
#include <string>

#include "platform/scenes/json_reader.h"
#include "platform/scenes/scene_files.h"

namespace tb {

struct SceneFiles::Document {
    Document(std::string text, std::string name) : json(std::move(text), kMaxDepth), label(std::move(name)) {}
    JsonValue root() const { return json.root(); }
    JsonDocument json;
    std::string label;
};

// A text read as the scene loader reads it, as the JSON library's value (for sim scripts and
// settings, which walk it with that library). Throws LoadError.
nlohmann::json parseJson(const std::string& text, const std::string& label);
nlohmann::json toJson(JsonValue value);

// What a JSON library error says, without the library's "[json.exception...]" prefix.
std::string libraryMessage(const nlohmann::json::exception& e);

}  // namespace tb
