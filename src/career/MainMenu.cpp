/*
 * Backs the menu's buttons: one raises the loading overlay and then asks the engine for the named
 * scene, the other quits the application.
 */
#include "career/MainMenu.h"

#include "platform/core/engine.h"
#include "platform/scenes/registry.h"

namespace game {

void MainMenu::LoadLevel(std::string name) {
    Loading->setActive(true);
    engine().loadScene(name);
}

void MainMenu::Exit() { engine().app().quit(); }

void registerMainMenu(tb::Registry& r) {
    r.add<MainMenu>()
        .field("Loading", &MainMenu::Loading)
        .op("LoadLevel", &MainMenu::LoadLevel)
        .op("Exit", &MainMenu::Exit);
}

}  // namespace game
