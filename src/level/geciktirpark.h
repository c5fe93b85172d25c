#pragma once
// Places the parking spot at one of several candidate places. Trailer levels leave it disabled
// in the scene; hooking the trailer enables it, which is when it first runs.
#include <vector>

#include "platform/core/component.h"

namespace tb {
class Registry;
}

namespace game {

class geciktirpark : public tb::Component {
public:
    std::vector<tb::Ref<tb::Transform>> Spawnyerler;  // candidate places
    tb::Ref<tb::Transform> Vehicle;                   // moved to the chosen place
    tb::Ref<tb::GameObject> parkyer;                  // the parking spot

    void start() override;

private:
    tb::Sequence place();
};

void registerGeciktirpark(tb::Registry& registry);

}  // namespace game
