#pragma once
// Menu-scene helper: gives a fresh installation its starting state, toggles the exit menu with
// the back key, and offers general operations for buttons.
#include <string>

#include "platform/core/component.h"
#include "platform/core/preference_store.h"

namespace tb {
class Registry;
}

namespace game {

// A fresh installation's starting state, written once: nothing when "FirstRun" already holds 3.
// Whichever scene the game first opens writes it, with `startingScore` coins.
void applyFirstRunDefaults(tb::PreferenceStore& store, int startingScore);

class MainUtility : public tb::Component {
public:
    // Coins a fresh installation starts with, unless the scene gives another amount.
    static constexpr int kStartingScore = 1400;

    tb::Ref<tb::GameObject> Loading;
    tb::Ref<tb::GameObject> exitMenu;
    int startingScore = kStartingScore;

    // Coins the developer key adds.
    static constexpr int kDevGrant = 14000;

    void awake() override;
    void update() override;

    void SetTrue(tb::Ref<tb::GameObject> target);
    void SetFalse(tb::Ref<tb::GameObject> target);
    void ToggleObject(tb::Ref<tb::GameObject> target);
    void LoadLevel(std::string name);
    void OpenURL(std::string val);
    void Exit();
};

void registerMainUtility(tb::Registry& registry);

}  // namespace game
