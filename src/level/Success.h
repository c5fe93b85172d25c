#pragma once
// The buttons of the finish and failure panels: next level, ten levels back, retry, main menu,
// garage, graphics quality and the help overlay.
#include <string>

#include "level/ParkingManager.h"
#include "platform/builtin/widgets.h"
#include "platform/core/component.h"

namespace tb {
class Registry;
}

namespace game {

class Success : public tb::Component {
public:
    tb::Ref<tb::Text> LoadingTXT;
    tb::Ref<ParkingManager> manager;

    void start() override;

    void Continue();
    void Continueson();
    void Retry();
    void giris();
    void Exit();
    void GARAJ();
    void highs();
    void med();
    void low();
    void ActiveHelper();

private:
    tb::Sequence findManager();
    void moveLevels(int by);
    void load(const std::string& scene);
    void reload();

    // The manager's help overlay, kept from the start: the failure panel still offers help
    // after the fourth collision has removed the manager.
    tb::Ref<tb::GameObject> helper_;
};

void registerSuccess(tb::Registry& registry);

}  // namespace game
