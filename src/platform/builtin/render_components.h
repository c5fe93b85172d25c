#pragma once
// What the renderer draws: meshes with shared materials, cameras, lights and the two image
// effects. Headless runs keep them as plain data and flags.
#include <memory>

#include "platform/core/assets.h"
#include "platform/core/component.h"

namespace tb {

class Registry;

enum class MeshShape { Box, Cylinder, Sphere, Plane };

class MeshRenderer : public Component {
public:
    MeshShape shape = MeshShape::Box;
    std::shared_ptr<Material> material;
    bool castShadows = true;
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
