#pragma once
// The main menu's podium: the current truck as the player has fitted and painted it, made from
// the same template the showroom and the levels make it from, standing on this object and turning
// with it. It is on show, not on the road: its body does not fall and nothing drives or sounds.
#include <memory>
#include <vector>

#include "game/common/current_truck.h"
#include "platform/core/component.h"
#include "platform/core/prefab.h"

namespace tb {
class Registry;
}

namespace game {

class ShowcaseTruck : public tb::Component, public TruckList {
public:
    std::vector<std::shared_ptr<const tb::Prefab>> vehicles;  // in showroom order

    size_t truckCount() const override { return vehicles.size(); }
    void start() override;
};

void registerShowcaseTruck(tb::Registry& registry);

}  // namespace game
