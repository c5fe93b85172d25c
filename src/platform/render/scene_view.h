#pragma once
// What one frame draws, read from the scene on the main thread: the camera, the sky, the sun,
// the meshes with their materials, the lights that glow, the 3D texts and the image effects of
// the camera. Gathering is plain data work, so it is tested without a window.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/builtin/render_components.h"
#include "platform/core/engine.h"
#include "platform/models/model_library.h"
#include "platform/render/mat4.h"

namespace tb::render {

// Textures laid on in world metres (the primitive shapes) repeat at this many texels a metre: a
// 512-pixel texture covers 4 m.
inline constexpr float kTexelsPerMetre = 128;

struct DrawItem {
    Mat4 model;
    MeshShape shape = MeshShape::Box;
    // A part of a model, drawn instead of the shape.
    std::shared_ptr<const models::Model> source;
    int part = -1;
    Color color = Color::white();
    Vec3 emission{};  // added light, already scaled
    std::shared_ptr<const models::Texture> texture;  // null: plain colour
    bool worldUv = true;                              // the shapes have no texture coordinates
    Vec2 textureOffset{};
    float smoothness = 0.3f;
    bool castShadows = true;
    bool doubleSided = false;
    Vec3 centre{};             // of the bounding sphere, in the item's own frame
    float boundingRadius = 1;  // world metres around the centre
};

struct PointLight {
    Vec3 position;
    Vec3 color;  // colour x intensity
    float range = 10;
};

// The halo drawn where a light is on: brake, reversing, alarm and turn-signal lamps.
struct Glow {
    Vec3 position;
    Vec3 color;
    float size = 0.3f;  // world metres
};

// Line height in world metres of a 3D text is characterSize x this.
inline constexpr float kText3DMetresPerCharacterSize = 5.0f;

struct Label3D {
    Vec3 position;
    std::string text;
    Color color = Color::white();
    float height = 1;  // world metres
    // Something the camera sees stands in front of its anchor (set by the renderer from the
    // depth buffer of the frame it drew).
    bool hidden = false;
};

struct CameraView {
    bool present = false;
    Vec3 position{0, 2, -10};
    Quat rotation = Quat::identity();
    float fieldOfView = 60, nearClip = 0.3f, farClip = 1000;
    bool onBody = false;  // mounted on a body drawn between steps: it moves with it already
    const Camera* source = nullptr;  // the scene's camera it was taken from
};

struct Sun {
    Vec3 direction = Vec3{-0.35f, -0.8f, 0.45f}.normalized();  // the way the light travels
    Vec3 color{1.0f, 0.96f, 0.88f};
    bool fromScene = false;
};

struct Effects {
    bool bloom = false;
    float bloomIntensity = 0.6f, bloomThreshold = 0.8f;
    bool sunShafts = false;
    float sunShaftIntensity = 1.0f;
};

struct SceneView {
    CameraView camera;
    Color sky{0.45f, 0.62f, 0.85f, 1};
    Sun sun;
    std::vector<DrawItem> items;
    std::vector<PointLight> lights;
    std::vector<Glow> glows;
    std::vector<Label3D> labels;
    Effects effects;

    void clear();
};

// Eases the view from one camera to the next when the camera the screen is drawn from changes
// (the camera button, a trailer-camera volume), instead of cutting. Anything that switches
// cameras (a replay's free camera) gets the same by drawing through it.
class CameraBlend {
public:
    static constexpr float kSeconds = 0.6f;
    // `source` names this frame's camera (any stable pointer); `view` is what it sees, and
    // becomes what is drawn. `dt` is the frame's real seconds.
    void apply(const void* source, CameraView& view, float dt);
    bool blending() const { return left_ > 0; }

private:
    const void* source_ = nullptr;
    CameraView from_, last_;
    float left_ = 0;
    bool hasLast_ = false;
};

// A pose to draw instead of the transform's, e.g. a physics body between two fixed steps.
// Returns false for objects it does not move.
using PoseOverride = std::function<bool(const GameObject& object, Vec3& position, Quat& rotation)>;

// A body drawn between two physics steps: where its transform is, and where it is drawn.
struct BodyShift {
    Vec3 current;
    Vec3 drawn;
};
// A camera that follows a body aims at the body's transform, but the body is drawn between
// steps, a little behind. Moving the camera by the same amount keeps the followed body steady
// on screen while the world moves smoothly past it. The followed body is the one nearest the
// camera's line of sight, within `maxDistance` metres; zero when none is, or when the camera is
// mounted on a body itself.
Vec3 followShift(const CameraView& camera, const std::vector<BodyShift>& bodies, float maxDistance = 60);

// Fills `out` from the active and the persistent scene. Objects inactive in the hierarchy and
// disabled components are left out.
void gatherScene(Engine& engine, SceneView& out, const PoseOverride& poses = nullptr);

}  // namespace tb::render
