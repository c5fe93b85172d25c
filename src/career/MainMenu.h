#pragma once
// Menu buttons: load a scene behind a loading overlay, quit.
#include <string>

#include "platform/core/component.h"

namespace tb {
class Registry;
}

namespace game {

class MainMenu : public tb::Component {
public:
    tb::Ref<tb::GameObject> Loading;

    void LoadLevel(std::string name);
    void Exit();
};

void registerMainMenu(tb::Registry& registry);

}  // namespace game
