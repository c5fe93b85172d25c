#pragma once
// The models and textures of one engine's content folder, each read once and shared by every
// renderer that uses it: content/models/NAME.glb and content/textures/NAME.png. One library per
// engine (an engine service), never one per process, so that two engines keep their own.
//
// Models are read when a scene that names them loads (the loader checks the names); textures
// are decoded only when the window first draws them, or when `truckbay check` asks for every
// texture that was named.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/models/glb_reader.h"
#include "platform/models/png.h"

namespace tb::models {

struct Texture {
    std::string name;
    Image image;
};

// Textures larger than this on a side are refused: the window uploads each one with its mipmaps.
inline constexpr int kMaxTextureSide = 2048;

class ModelLibrary : public EngineService {
public:
    explicit ModelLibrary(Engine& engine) : engine_(&engine) {}

    void setContentDir(const std::string& dir);
    const std::string& contentDir() const { return contentDir_; }
    ModelLimits limits;

    // The model, read on first use; null with the reason in `error`.
    std::shared_ptr<const Model> model(const std::string& name, std::string* error = nullptr);
    // Whether textures/NAME.png is there, without decoding it. The name is remembered for
    // checkTextures().
    bool textureExists(const std::string& name, std::string* error = nullptr);
    // The texture, decoded on first use; null with the reason, which is also logged the first
    // time.
    std::shared_ptr<const Texture> texture(const std::string& name, std::string* error = nullptr);
    // Decodes every texture named so far (by models and by materials); one line per problem.
    std::vector<std::string> checkTextures();

private:
    template <class T>
    struct Entry {
        std::shared_ptr<const T> item;
        std::string error;
    };
    std::string texturePath(const std::string& name) const;

    Engine* engine_;
    std::string contentDir_;
    std::map<std::string, Entry<Model>> models_;
    std::map<std::string, Entry<Texture>> textures_;
    std::map<std::string, bool> named_;  // texture names met, and whether the file is there
};

}  // namespace tb::models
