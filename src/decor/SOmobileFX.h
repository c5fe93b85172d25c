#pragma once
// The small motion family for menus and props: each member caches its own transform and
// renderer on creation and moves on frame time, so a paused game holds them still.
#include "platform/builtin/render_components.h"
#include "platform/core/component.h"

namespace tb {
class Registry;
}

namespace game {

class SOmobileFX_Abstract : public tb::Component {
public:
    tb::Ref<tb::Transform> _singleTransform;
    tb::Ref<tb::MeshRenderer> _singleRenderer;

    tb::Transform& singleTransform() const { return *_singleTransform; }
    tb::MeshRenderer* singleRenderer() const { return _singleRenderer.get(); }

    void awake() override;
};

class SOmobileFX_MoveBy : public SOmobileFX_Abstract {
public:
    tb::Vec3 moveby{};
    void update() override;
};

class SOmobileFX_Rotate : public SOmobileFX_Abstract {
public:
    tb::Vec3 rotation{};
    void update() override;
};

class SOMobileFXFlyOutGUI : public SOmobileFX_Abstract {
public:
    tb::Ref<tb::GameObject> animatedObject;
    void FlyOutEnded();

private:
    tb::Sequence destroyLater();
};

void registerSOmobileFX_MoveBy(tb::Registry& registry);
void registerSOmobileFX_Rotate(tb::Registry& registry);
void registerSOMobileFXFlyOutGUI(tb::Registry& registry);

}  // namespace game
