#include "platform/builtin/render_components.h"

#include "platform/core/engine.h"
#include "platform/scenes/registry.h"

namespace tb {

Camera* Camera::main(Engine& engine) {
    Camera* best = nullptr;
    for (Camera* c : engine.findObjectsOfType<Camera>())
        if (c->isActiveAndEnabled() && (!best || c->depth > best->depth)) best = c;
    return best;
}

void registerRenderComponents(Registry& r) {
    r.enumeration<MeshShape>({"Box", "Cylinder", "Sphere", "Plane"});
    r.add<MeshRenderer>()
        .field("shape", &MeshRenderer::shape)
        .field("material", &MeshRenderer::material)
        .field("castShadows", &MeshRenderer::castShadows);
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
