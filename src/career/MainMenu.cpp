#include "career/MainMenu.h"

#include "platform/core/engine.h"

namespace game {

void MainMenu::LoadLevel(std::string name) {
    Loading->setActive(true);
    engine().loadScene(name);
}

void MainMenu::Exit() { engine().app().quit(); }

}  // namespace game
