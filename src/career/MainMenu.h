#pragma once
// Menu buttons: load a scene behind a loading overlay, quit.
#include <string>

#include "platform/core/component.h"

namespace game {

class MainMenu : public tb::Component {
public:
    tb::Ref<tb::GameObject> Loading;

    void LoadLevel(std::string name);
    void Exit();
};

}  // namespace game
