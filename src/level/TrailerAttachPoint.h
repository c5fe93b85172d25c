#pragma once
// The trailer's hook point. The truck's coupling (tagged "joint") touching it starts the
// delivery: the parking spot is placed, the hint objects go, and "hedefs" tells the target to
// appear. A hook point on a truck touching it couples the trailer to that truck.
#include "level/geciktirpark.h"
#include "platform/core/component.h"

namespace tb {
class Registry;
}

namespace game {

class TrailerAttachPoint : public tb::Component {
public:
    tb::Ref<tb::GameObject> demoobje;
    tb::Ref<tb::GameObject> konum;
    tb::Ref<geciktirpark> park;

    void start() override;
    void onTriggerEnter(tb::Component& other) override;
};

void registerTrailerAttachPoint(tb::Registry& registry);

}  // namespace game
