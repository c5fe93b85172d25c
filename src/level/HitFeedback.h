#pragma once
// What a counted hit shows, beside the hit counter and the coin label it changes: the coins it
// took ("-150 $") under the coin label, a flash where the truck struck, the hit counter lit
// red for a moment, and, for a parked car, its alarm on the screen while it sounds.
#include <memory>

#include "platform/builtin/widgets.h"
#include "platform/core/assets.h"
#include "platform/core/component.h"

namespace tb {
class Registry;
}

namespace game {

class HitFeedback : public tb::Component {
public:
    tb::Ref<tb::Text> coinLoss;  // "-150 $", under the coin label
    tb::Ref<tb::Text> hitCount;  // the level manager's hit counter, lit at each hit
    tb::Ref<tb::Text> carAlarm;  // "Car alarm!"
    float showSeconds = 2.0f;
    float alarmSeconds = 4.0f;

    void start() override;
    void update() override;
    // A hit the level counted, at `point` in the world; `coinsTaken` may be 0.
    void counted(tb::Vec3 point, int coinsTaken, bool parkedCar);

private:
    tb::Ref<tb::GameObject> flash_;
    std::shared_ptr<tb::Material> flashGlow_;
    tb::Color hitColour_ = tb::Color::white();
    float lossLeft_ = 0, flashLeft_ = 0, alarmLeft_ = 0, hitLeft_ = 0;
};

void registerHitFeedback(tb::Registry& registry);

}  // namespace game
