#pragma once
// The truck's two turn signals: the one on the side nearer the current checkpoint blinks, the
// other stays dark.
#include <vector>

#include "platform/builtin/render_components.h"
#include "platform/core/component.h"

namespace tb {
class Registry;
}

namespace game {

class FlashLight : public tb::Component {
public:
    std::vector<tb::Ref<tb::Light>> flashLights;  // 0 the left signal, 1 the right
    float distanceRight = 0;
    float distanceLeft = 0;
    tb::Ref<tb::Transform> tLeft, tRight;
    tb::Ref<tb::Transform> tTarget;  // the current checkpoint
    float flashTime = 0.47f;         // half period of the blinking
    bool isActive = false;
    bool fRight = false, fLeft = false;  // which side's blinking was started last

    void SetTarget(tb::Ref<tb::Transform> target) { tTarget = target; }
    void start() override;
    void update() override;

private:
    tb::Sequence takeLights();
    tb::Sequence blink(bool left);
    void startBlinking(bool left);
    tb::SequenceHandle leftBlink_, rightBlink_;
};

void registerFlashLight(tb::Registry& registry);

}  // namespace game
