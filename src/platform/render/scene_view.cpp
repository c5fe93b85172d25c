/*
 * Flattens the engine's object tree into a SceneView: draw items, lights, glows, labels, one
 * camera and its effects. gatherScene clears the view, then a Gatherer walks the active and
 * persistent scenes depth first, handing each object's world matrix down to its children and
 * appending what its enabled components contribute. The view must be cleared first, because the
 * walk appends to its lists and lets the first sun found win. followShift and CameraBlend work on
 * camera values instead of the tree: one measures how far a watched body is drawn from its current
 * position, the other eases between two cameras.
 */
#include "platform/render/scene_view.h"

#include <algorithm>

#include "platform/builtin/widgets.h"
#include "platform/scenes/field_value.h"

namespace tb::render {

void SceneView::clear() {
    camera = {};
    sky = {0.45f, 0.62f, 0.85f, 1};
    sun = {};
    items.clear();
    lights.clear();
    glows.clear();
    labels.clear();
    effects = {};
}

namespace {

Vec3 rgb(Color c, float scale = 1) { return {c.r * scale, c.g * scale, c.b * scale}; }

// Radius of the sphere around the origin that holds the shape at unit scale.
float shapeRadius(MeshShape s) {
    switch (s) {
        case MeshShape::Box:
            // Half the diagonal of a unit cube, sqrt(3) / 2 = 0.86603, rounded up so the corners
            // stay inside. The 0.7072 values below are sqrt(0.5) rounded up in the same way.
            return 0.8661f;
        case MeshShape::Sphere:
            return 0.5f;
        case MeshShape::Cylinder:
            return 0.7072f;
        case MeshShape::Plane:
            return 0.7072f;
    }
    return 1;
}

// Length of the longest basis column, so a radius multiplied by it allows for uneven scaling: a
// scale of (1, 3, 2) gives 3.
float maxAxisScale(const Mat4& m) {
    float best = 0;
    for (int col = 0; col < 3; ++col) {
        Vec3 axis{m.at(0, col), m.at(1, col), m.at(2, col)};
        best = std::max(best, axis.length());
    }
    return best;
}

class Gatherer {
public:
    Gatherer(Engine& engine, SceneView& out, const PoseOverride& poses)
        : out_(out), poses_(poses), mainCamera_(Camera::main(engine)),
          library_(engine.service<models::ModelLibrary>()) {}

    // `onBody`: this object or a parent is drawn at a pose of its own (between two steps).
    void visit(GameObject& o, const Mat4& parentWorld, bool onBody = false) {
        // An inactive object returns before the recursion, so its whole subtree is left out.
        if (!o.activeSelf()) return;
        const Transform& t = o.transform();
        Mat4 world;
        Vec3 p;
        Quat q;
        // An overriding pose is in world space and replaces the parent's matrix altogether. It
        // carries no scale, hence lossyScale. Children build on this matrix, so they follow the
        // drawn pose.
        if (poses_ && poses_(o, p, q)) {
            world = Mat4::trs(p, q, t.lossyScale());
            onBody = true;
        } else
            world = parentWorld * Mat4::trs(t.localPosition(), t.localRotation(), t.localScale());
        // camera() reads this member during collect(). Visiting children overwrites it, so the
        // recursion passes the local value on instead.
        onBody_ = onBody;
        collect(o, world);
        for (size_t i = 0; i < o.children().size(); ++i) visit(*o.children()[i], world, onBody);
    }

private:
    void collect(GameObject& o, const Mat4& world) {
        MeshRenderer* mesh = nullptr;
        const Light* lampLight = nullptr;
        for (const auto& c : o.components()) {
            if (!c->isActiveAndEnabled()) continue;
            if (auto* m = dynamic_cast<MeshRenderer*>(c.get())) {
                // Only the first enabled MeshRenderer of an object is drawn.
                if (!mesh) mesh = m;
            } else if (auto* l = dynamic_cast<Light*>(c.get())) {
                light(*l, world);
                if (l->type != LightType::Directional && l->intensity > 0) lampLight = l;
            } else if (auto* cam = dynamic_cast<Camera*>(c.get()); cam && cam == mainCamera_) {
                camera(*cam, world);
            } else if (auto* text = dynamic_cast<Text3D*>(c.get())) {
                if (!text->text.empty())
                    out_.labels.push_back(
                        {world.transformPoint({}), text->text, text->color,
                         std::max(0.01f, text->characterSize) * kText3DMetresPerCharacterSize *
                             std::max(0.01f, maxAxisScale(world))});
            }
        }
        // Drawn after the loop so that a lamp listed after the mesh still makes it glow. Of
        // several lit lamps, the last one gives the colour.
        if (mesh) item(*mesh, world, lampLight);
    }

    void item(MeshRenderer& mesh, const Mat4& world, const Light* lamp) {
        const MeshRenderer::Drawn* drawn = nullptr;
        try {
            drawn = &mesh.drawn();
        } catch (const FieldError& e) {
            // Only a name the game changed since loading gets here, and only once per change.
            mesh.log().error(mesh.gameObject().path() + ": MeshRenderer: " + e.message);
            // Only this mesh is skipped; the object's lights, labels and children are still
            // gathered.
            return;
        }
        // A lamp whose light is on glows in the light's colour; switched off it is just its material.
        Vec3 glow = lamp ? rgb(lamp->color, 1.5f * std::max(0.2f, lamp->intensity)) : Vec3{};
        if (!drawn->model) {
            DrawItem d;
            d.model = world;
            d.shape = mesh.shape;
            d.castShadows = mesh.castShadows;
            d.boundingRadius = shapeRadius(mesh.shape) * maxAxisScale(world);
            d.doubleSided = mesh.shape == MeshShape::Plane;  // one quad, seen from both sides
            if (const Material* m = mesh.material.get())
                look(d, *m);
            else
                d.color = {0.8f, 0.2f, 0.8f, 1};  // a missing material shows, as it would in an editor
            // Added after look(), which overwrites the emission. The intensity counts as at least
            // 0.2, so a lamp at 0.1 adds 1.5 * 0.2 = 0.3 times its colour.
            d.emission += glow;
            out_.items.push_back(std::move(d));
            return;
        }
        const models::Model& model = *drawn->model;
        // Walks the model's nodes, adding one item per part. The lambda receives itself as `self`
        // in order to recurse. Without `ownPlacement` the node's own transform is ignored and it
        // sits exactly at `parent`.
        auto visitNode = [&](auto& self, int index, const Mat4& parent, bool ownPlacement) -> void {
            const models::Node& node = model.nodes[size_t(index)];
            Mat4 at = ownPlacement ? parent * Mat4::trs(node.translation, node.rotation, node.scale) : parent;
            float scale = maxAxisScale(at);
            for (int p : node.parts) {
                const models::Part& part = model.parts[size_t(p)];
                DrawItem d;
                d.model = at;
                d.source = drawn->model;
                d.part = p;
                d.worldUv = false;
                d.castShadows = mesh.castShadows;
                d.centre = part.centre;
                d.boundingRadius = part.radius * scale;
                if (part.material >= 0) {
                    const models::ModelMaterial& own = model.materials[size_t(part.material)];
                    size_t slot = size_t(part.material);
                    // A slot past the end of the renderer's list, or an empty one, falls back to
                    // the model's own material.
                    const Material* scene = slot < mesh.materials.size() ? mesh.materials[slot].get() : nullptr;
                    look(d, scene ? *scene : own.look);
                    // A scene's material colours the slot; the model's texture stays unless it
                    // names one of its own (a recoloured deck keeps its planks).
                    if (scene && !d.texture && !own.look.texture.empty()) d.texture = library_.texture(own.look.texture);
                    d.doubleSided = own.doubleSided;
                } else {
                    d.color = {0.8f, 0.8f, 0.8f, 1};
                }
                d.emission += glow;
                out_.items.push_back(std::move(d));
            }
            for (int c : node.children) self(self, c, at, true);
        };
        // A single chosen node takes the object's placement in place of its own, while its
        // children keep theirs relative to it. Otherwise every root is drawn where the model puts
        // it.
        if (drawn->node >= 0)
            visitNode(visitNode, drawn->node, world, false);
        else
            for (int r : model.roots) visitNode(visitNode, r, world, true);
    }

    // Leaves the texture untouched when the material names none; item() relies on that to fall
    // back to the model's texture.
    void look(DrawItem& d, const Material& m) {
        d.color = m.color;
        d.emission = rgb(m.emission);
        d.smoothness = m.smoothness;
        d.textureOffset = m.textureOffset;
        if (!m.texture.empty()) d.texture = library_.texture(m.texture);
    }

    void light(const Light& l, const Mat4& world) {
        if (l.type == LightType::Directional) {
            if (out_.sun.fromScene) return;  // the first sun of the scene lights it
            Vec3 dir = world.transformDirection(Vec3::forward()).normalized();
            // A matrix scaled to zero has no direction. Returning before `fromScene` is set lets a
            // later directional light become the sun.
            if (dir.sqrLength() == 0) return;
            out_.sun = {dir, rgb(l.color, std::max(0.0f, l.intensity)), true};
            return;
        }
        // Written as a negation so that a NaN intensity is rejected too.
        if (!(l.intensity > 0)) return;
        Vec3 pos = world.transformPoint({});
        out_.lights.push_back({pos, rgb(l.color, l.intensity), std::max(0.1f, l.range)});
        // The halo's size is 6% of the range within limits: range 10 gives 0.6, range 2 gives 0.15
        // and range 30 gives 1.2.
        out_.glows.push_back({pos, rgb(l.color, l.intensity), std::clamp(l.range * 0.06f, 0.15f, 1.2f)});
    }

    void camera(const Camera& c, const Mat4& world) {
        out_.camera.present = true;
        out_.camera.source = &c;
        out_.camera.onBody = onBody_;
        out_.camera.position = world.transformPoint({});
        Vec3 f = world.transformDirection(Vec3::forward()), u = world.transformDirection(Vec3::up());
        out_.camera.rotation = Quat::lookRotation(f, u);
        out_.camera.fieldOfView = c.fieldOfView;
        out_.camera.nearClip = c.nearClip;
        out_.camera.farClip = c.farClip;
        out_.sky = c.background;
        for (const auto& comp : c.gameObject().components()) {
            // Effects count only on the camera's own object. With two enabled of one kind, the
            // later one's values stay.
            if (!comp->isActiveAndEnabled()) continue;
            if (auto* b = dynamic_cast<const Bloom*>(comp.get())) {
                out_.effects.bloom = true;
                out_.effects.bloomIntensity = b->intensity;
                out_.effects.bloomThreshold = b->threshold;
            } else if (auto* s = dynamic_cast<const SunShafts*>(comp.get())) {
                out_.effects.sunShafts = true;
                out_.effects.sunShaftIntensity = s->intensity;
            }
        }
    }

    SceneView& out_;
    const PoseOverride& poses_;
    Camera* mainCamera_;
    models::ModelLibrary& library_;
    bool onBody_ = false;
};

}  // namespace

Vec3 followShift(const CameraView& camera, const std::vector<BodyShift>& bodies, float maxDistance) {
    // Such a camera was already placed from the drawn pose, so a shift would move it twice.
    if (camera.onBody) return {};
    Vec3 forward = camera.rotation * Vec3::forward();
    const BodyShift* best = nullptr;
    float bestOff = 0;
    for (const BodyShift& b : bodies) {
        // Splits the offset into the distance along the view and the distance off its line. The
        // cone is 3 wide up to 15 ahead, then a fifth of the distance: 4 at 20.
        Vec3 d = b.current - camera.position;
        float along = dot(d, forward);
        if (along < 0.5f || along > maxDistance) continue;
        float off = (d - forward * along).length();
        // Within a cone around the line of sight: the camera is looking at it.
        if (off > std::max(3.0f, along * 0.2f)) continue;
        // The body closest to the line of sight wins, not the nearest one; on a tie the earlier
        // stays.
        if (!best || off < bestOff) best = &b, bestOff = off;
    }
    return best ? best->drawn - best->current : Vec3{};
}

void CameraBlend::apply(const void* source, CameraView& view, float dt) {
    // Blends only between two known cameras; the first view, or one following a null source, cuts
    // straight in. Starting from `last_`, the view last shown, keeps a switch in mid-blend from
    // jumping.
    if (hasLast_ && source != source_ && source_ && source) {
        from_ = last_;
        left_ = kSeconds;
    }
    source_ = source;
    if (left_ > 0) {
        left_ = std::max(0.0f, left_ - std::max(0.0f, dt));
        float t = 1 - left_ / kSeconds;
        // Smoothstep, slow at both ends: 0.25 becomes 0.156 and 0.5 stays 0.5. At 1 the position
        // and field of view are the new camera's own.
        t = t * t * (3 - 2 * t);
        view.position = from_.position + (view.position - from_.position) * t;
        view.rotation = Quat::slerp(from_.rotation, view.rotation, t);
        view.fieldOfView = from_.fieldOfView + (view.fieldOfView - from_.fieldOfView) * t;
        view.onBody = false;  // a blended view is nobody's mount
    }
    last_ = view;
    hasLast_ = true;
}

void gatherScene(Engine& engine, SceneView& out, const PoseOverride& poses) {
    out.clear();
    Gatherer g(engine, out, poses);
    // The active scene goes first, so its sun takes precedence over one in the persistent scene.
    for (Scene* s : {&engine.activeScene(), &engine.persistentScene()})
        for (size_t i = 0; i < s->roots().size(); ++i) g.visit(*s->roots()[i], Mat4::identity());
    // The skybox outranks the camera's background colour, as it does in such an engine.
    if (const Material* sky = engine.activeScene().skybox.get()) out.sky = sky->color;
}

}  // namespace tb::render
