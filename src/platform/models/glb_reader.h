#pragma once
// Reads glTF 2.0 binary files (.glb) into models, through tinygltf. What is read: triangle
// primitives with positions, normals and one set of texture coordinates; materials with a base
// colour, a base-colour texture, metallic, roughness, emission and double sides; the node tree
// with names and translation/rotation/scale (or a matrix). Animations, skins, cameras and morph
// targets are ignored.
//
// Textures are not inside the models: an image is a PNG under content/textures/, named by its
// uri "../textures/NAME.png" (relative to content/models/, so that any glTF viewer finds it too).
// Many models and scene materials share one texture (asphalt, paint, tyre tread) that is then
// decoded and uploaded once, and a texture can be repainted without rewriting every model.
// Nothing in a file makes the reader open another file.
//
// Everything a file declares is checked before it is read: a truncated file, a wrong magic, an
// accessor or view outside its buffer, a huge declared count, an index past the vertices, a
// cycle in the nodes. Each gives a ModelError naming the file, never a crash.
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/models/model.h"

namespace tb::models {

class ModelError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Bounds for one model file. A truck is some tens of thousands of triangles; these leave room
// for more without letting a broken or hostile file take the memory.
struct ModelLimits {
    size_t maxFileBytes = 8u << 20;
    size_t maxVertices = 250000;
    size_t maxTriangles = 250000;
    size_t maxNodes = 4096;
    size_t maxMaterials = 256;
};

// `label` names the file in errors ("models/truck_cab.glb"). Throws ModelError.
std::shared_ptr<Model> readGlb(const uint8_t* data, size_t size, const std::string& label,
                               const ModelLimits& limits = {});
std::shared_ptr<Model> readGlbFile(const std::string& path, const std::string& label,
                                   const ModelLimits& limits = {});

// The texture name in an image uri "../textures/NAME.png", or "" when the uri is anything else.
std::string textureNameFromUri(const std::string& uri);
// Whether `name` is a plain asset name: letters, digits, '_' and '-', no paths.
bool isAssetName(const std::string& name);

}  // namespace tb::models
