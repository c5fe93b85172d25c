/*
 * Picks the camera that draws the screen, resolves what a mesh renderer draws, and gives the
 * registry the fields of the render components. The model and node names are looked up by drawn(),
 * which keeps its result until one of them changes. The validator goes through the same function,
 * so a wrong name surfaces when the component is checked, and a good one is already looked up for
 * drawing.
 */
#include "platform/builtin/render_components.h"

#include "platform/core/engine.h"
#include "platform/models/model_library.h"
#include "platform/scenes/registry.h"

namespace tb {

// The comparison is strict, so among equal depths the first camera found wins: with depths 0, 2
// and 2 it is the second one. Null when no camera is active and enabled.
Camera* Camera::main(Engine& engine) {
    Camera* best = nullptr;
    for (Camera* c : engine.findObjectsOfType<Camera>())
        if (c->isActiveAndEnabled() && (!best || c->depth > best->depth)) best = c;
    return best;
}

const MeshRenderer::Drawn& MeshRenderer::drawn() {
    if (looked_ && drawnModel_ == model && drawnNode_ == node) return drawn_;
    // Remembered before the lookup: a name that is not there is reported once, then drawn as nothing.
    looked_ = true;
    drawnModel_ = model;
    drawnNode_ = node;
    // Cleared before anything can throw, so that a failed lookup leaves no result of the previous
    // names behind.
    drawn_ = {};
    if (model.empty()) {
        if (!node.empty()) throw FieldError{"node \"" + node + "\" needs a model"};
        return drawn_;
    }
    std::string why;
    auto found = engine().service<models::ModelLibrary>().model(model, &why);
    if (!found) throw FieldError{why};
    // Stays -1, the whole model, when no node is named; a negative answer from findNode means the
    // node is missing.
    int at = -1;
    if (!node.empty() && (at = found->findNode(node)) < 0)
        throw FieldError{"model \"" + model + "\" has no node \"" + node + "\""};
    drawn_ = {std::move(found), at};
    return drawn_;
}

namespace {
void checkMeshRenderer(MeshRenderer& m) {
    const MeshRenderer::Drawn& d = m.drawn();
    if (!d.model) {
        if (!m.materials.empty()) throw FieldError{"materials fill a model's slots; a shape takes \"material\""};
        return;
    }
    if (m.material) throw FieldError{"material colours a shape; a model's slots take \"materials\""};
    // Fewer entries than slots pass, more do not: for a model with 2 slots, 1 entry is accepted
    // and 3 are refused.
    if (m.materials.size() > d.model->materials.size())
        throw FieldError{"materials names " + std::to_string(m.materials.size()) + " slots, model \"" + m.model +
                         "\" has " + std::to_string(d.model->materials.size())};
}
}  // namespace

void registerRenderComponents(Registry& r) {
    r.enumeration<MeshShape>({"Box", "Cylinder", "Sphere", "Plane"});
    r.add<MeshRenderer>()
        .field("shape", &MeshRenderer::shape)
        .field("material", &MeshRenderer::material)
        .field("castShadows", &MeshRenderer::castShadows)
        .field("model", &MeshRenderer::model)
        .field("node", &MeshRenderer::node)
        .field("materials", &MeshRenderer::materials)
        .validate(checkMeshRenderer);
    r.add<Camera>()
        .field("fieldOfView", &Camera::fieldOfView)
        .field("aspect", &Camera::aspect)
        .field("nearClip", &Camera::nearClip)
        .field("farClip", &Camera::farClip)
        .field("depth", &Camera::depth)
        .field("background", &Camera::background);
    r.enumeration<LightType>({"Directional", "Point", "Spot"});
    // "lightType": a component's "type" key in a scene file names the component itself.
    r.add<Light>()
        .field("lightType", &Light::type)
        .field("intensity", &Light::intensity)
        .field("color", &Light::color)
        .field("range", &Light::range);
    r.add<SunShafts>().field("intensity", &SunShafts::intensity);
    r.add<Bloom>().field("intensity", &Bloom::intensity).field("threshold", &Bloom::threshold);
}

}  // namespace tb
