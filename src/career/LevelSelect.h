#pragma once
// The level-selection screen: locks, stars and best times per level, and the level picked.
// It never loads a scene; it leaves the pick under "TruckLevelID" for the level scene. The level
// the confirm button would play is marked.
#include <vector>

#include "platform/builtin/widgets.h"
#include "platform/core/component.h"

namespace tb {
class Registry;
}

namespace game {

class LevelSelect : public tb::Component {
public:
    std::vector<tb::Ref<tb::GameObject>> Locks;
    int temp = 0;  // unlocked count, read once when the screen starts
    tb::Ref<tb::GameObject> currentMenu;
    tb::Ref<tb::GameObject> nextMenu;
    std::vector<tb::Ref<tb::GameObject>> star1Level;
    std::vector<tb::Ref<tb::GameObject>> star2Level;
    std::vector<tb::Ref<tb::GameObject>> star3Level;
    std::vector<tb::Ref<tb::Text>> bestTime;  // its length is the number of levels shown
    tb::Ref<tb::GameObject> selectDialog;
    tb::Ref<tb::GameObject> loading;
    int tempID = 0;
    // One mark per level, shown on the level picked (tempID) and hidden on the others.
    std::vector<tb::Ref<tb::GameObject>> pickedMarks;
    // One label per level for its par time ("par 0:13"), read from the drives of `parScene`.
    std::vector<tb::Ref<tb::Text>> parTime;
    std::string parScene = "Parking";

    void start() override;
    void SelectLevel(int id);
    void SelectLevelNow();

private:
    void showStars(size_t level, int stars);
    void markPicked();
};

void registerLevelSelect(tb::Registry& registry);

}  // namespace game
