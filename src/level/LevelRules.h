#pragma once
// What differs between the levels of the one level scene, given to its one manager by the
// layout the loader shows: the clock's minutes and the bay whose marking turns green, and the
// sky of the level's place. It acts when the layout wakes, which the loader's start makes happen
// before the manager's first frame, and shows or hides the clock's panel for the clock it sets.
#include <memory>

#include "level/ParkingManager.h"
#include "platform/builtin/render_components.h"
#include "platform/core/component.h"

namespace tb {
class Registry;
}

namespace game {

class LevelRules : public tb::Component {
public:
    tb::Ref<ParkingManager> manager;
    bool timeLimit = true;
    float minutes = 3;
    tb::Ref<tb::MeshRenderer> bay;
    std::shared_ptr<tb::Material> sky;  // none: the scene's own

    void awake() override;
};

void registerLevelRules(tb::Registry& registry);

}  // namespace game
