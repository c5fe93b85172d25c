#pragma once
// The garage's upgrade menu: engine, top speed and brakes of the current truck, each bought
// step by step from level 0 up to the maximum.
#include <vector>

#include "garage/T_Money.h"
#include "platform/builtin/audio_source.h"
#include "platform/builtin/widgets.h"
#include "platform/core/component.h"
#include "state/key.h"

namespace tb {
class Registry;
}

namespace game {

class UpgradeSystem : public tb::Component {
public:
    int tEngine = 0;
    int tSpeed = 0;
    int tBrake = 0;
    int maxUpgradeLevel = 10;
    tb::Ref<tb::Text> EngineTXT;
    tb::Ref<tb::Text> SpeedTXT;
    tb::Ref<tb::Text> BrakeTXT;
    std::vector<int> enginePrice;  // at index i: the step from level i to i + 1
    std::vector<int> speedPrice;
    std::vector<int> brakePrice;
    tb::Ref<tb::Text> enginePriceText;
    tb::Ref<tb::Text> speedPriceText;
    tb::Ref<tb::Text> brakePriceText;
    tb::Ref<tb::AudioSource> boxSound;
    tb::Ref<tb::GameObject> Shop;
    tb::Ref<T_Money> tMoney;
    tb::Ref<tb::GameObject> upgradeMenu;
    tb::Ref<tb::GameObject> controlls;

    // The price labels read "Completed" from this level on, whatever maxUpgradeLevel says.
    static constexpr int kCompletedLevel = 10;

    void start() override;
    void LoadUpgrade();
    void EngineUpgrade();
    void SpeedUpgrade();
    void BrakeUpgrade();
    void ToggleUpgradeMenu(tb::Ref<tb::GameObject> target);
    void OpenUpgrade();

private:
    // One of the three tracks: its level, key, labels and prices.
    struct Track {
        const char* name;
        int& level;
        state::IntKey (*key)(int truck);
        tb::Ref<tb::Text>& levelText;
        std::vector<int>& prices;
        tb::Ref<tb::Text>& priceText;
    };
    Track engineTrack() {
        return {"enginePrice", tEngine, &state::engineKey, EngineTXT, enginePrice, enginePriceText};
    }
    Track speedTrack() {
        return {"speedPrice", tSpeed, &state::speedKey, SpeedTXT, speedPrice, speedPriceText};
    }
    Track brakeTrack() {
        return {"brakePrice", tBrake, &state::brakeKey, BrakeTXT, brakePrice, brakePriceText};
    }

    void buyStep(Track track);
    void showPrice(Track& track);
};

void registerUpgradeSystem(tb::Registry& registry);

}  // namespace game
