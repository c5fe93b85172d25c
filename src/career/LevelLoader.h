#pragma once
// In the level scene, which holds every level's layout at once: shows only the picked one.
#include <vector>

#include "platform/core/component.h"

namespace tb {
class Registry;
}

namespace game {

class LevelLoader : public tb::Component {
public:
    std::vector<tb::Ref<tb::GameObject>> Levels;

    void start() override;
};

void registerLevelLoader(tb::Registry& registry);

}  // namespace game
