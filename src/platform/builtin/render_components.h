#pragma once
// What the renderer draws: meshes with shared materials, cameras, lights and the two image
// effects. Headless runs keep them as plain data and flags.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/assets.h"
#include "platform/core/component.h"

namespace tb {

class Registry;

namespace models {
struct Model;
}

enum class MeshShape { Box, Cylinder, Sphere, Plane };

// Draws one of the primitive shapes in `material`, or a model from content/models/:
//   { "type": "MeshRenderer", "shape": "Cylinder", "material": "park_Direk" }
//   { "type": "MeshRenderer", "model": "truck_cab", "node": "Cab",
//     "materials": ["kamyon_Boya", null, "kamyon_Krom"] }
// Without `node` the whole model is drawn at the object; with it, that node and what hangs below
// it, the object standing for the node (see platform/models/model.h). `materials` gives the
// model's material slots, in the model's order, the scene's shared materials instead of their
// own: recolouring a shared material recolours the model. A shared material that names no
// texture keeps the model's texture in that slot (a recoloured deck keeps its planks). A null or
// missing entry keeps the model's own material. A scene that names a model, node or slot that is
// not there fails to load.
class MeshRenderer : public Component {
public:
    MeshShape shape = MeshShape::Box;
    std::shared_ptr<Material> material;
    bool castShadows = true;
    std::string model;
    std::string node;
    std::vector<std::shared_ptr<Material>> materials;

    struct Drawn {
        std::shared_ptr<const models::Model> model;  // null: the shape
        int node = -1;                               // -1: the whole model
    };
    // What to draw, looked up in the engine's model library again only when `model` or `node`
    // changed. Throws FieldError when it names what is not there.
    const Drawn& drawn();

private:
    Drawn drawn_;
    std::string drawnModel_, drawnNode_;
    bool looked_ = false;
};

class Camera : public Component {
public:
    float fieldOfView = 60;
    float aspect = 16.0f / 9.0f;
    float nearClip = 0.3f;
    float farClip = 1000;
    int depth = 0;  // the enabled camera with the highest depth draws the screen
    Color background{0.45f, 0.62f, 0.85f, 1};

    // The camera the screen is drawn from: the active, enabled one with the highest depth.
    static Camera* main(Engine& engine);
};

enum class LightType { Directional, Point, Spot };

class Light : public Component {
public:
    LightType type = LightType::Point;
    float intensity = 1;
    Color color = Color::white();
    float range = 10;
};

// Image effects on a camera; the windowed renderer runs them as post-process passes.
class SunShafts : public Component {
public:
    float intensity = 1.0f;
};

class Bloom : public Component {
public:
    float intensity = 0.6f;
    float threshold = 0.8f;
};

// MeshRenderer, Camera, Light, SunShafts and Bloom.
void registerRenderComponents(Registry& registry);

}  // namespace tb
