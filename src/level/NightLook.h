#pragma once
// A level played at night: when its layout wakes, the scene's sky turns to the night sky (the
// ambient light follows the sky), the sun dims to moonlight, the layout's lamps burn brighter,
// and once the truck is in the level its headlights come on: two lights ahead of its nose. The
// level scene's next load brings the day back.
#include <memory>
#include <vector>

#include "platform/builtin/render_components.h"
#include "platform/core/component.h"

namespace tb {
class Registry;
struct Material;
}

namespace game {

class NightLook : public tb::Component {
public:
    std::shared_ptr<tb::Material> sky;
    tb::Ref<tb::Light> sun;
    float sunIntensity = 0.15f;
    std::vector<tb::Ref<tb::Light>> lamps;
    float lampIntensity = 1.6f;
    float headlightIntensity = 1.4f;

    void awake() override;
    void start() override;
};

void registerNightLook(tb::Registry& registry);

}  // namespace game
