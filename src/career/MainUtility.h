#pragma once
// Menu-scene helper: gives a fresh installation its starting state, toggles the exit menu with
// the back key, and offers general operations for buttons.
#include <string>

#include "platform/core/component.h"

namespace game {

class MainUtility : public tb::Component {
public:
    tb::Ref<tb::GameObject> Loading;
    tb::Ref<tb::GameObject> exitMenu;
    int startingScore = 1400;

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

private:
    void applyFirstRunDefaults();
};

}  // namespace game
