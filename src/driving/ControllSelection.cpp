/*
 * SelectControl saves the picked id under kControll, which InputSystem reads in its start, so a
 * new choice applies when that component next starts.
 */
#include "driving/ControllSelection.h"

#include "platform/scenes/registry.h"
#include "state/keys.h"

namespace game {

void ControllSelection::SelectControl(int id) { state::set(prefs(), state::kControll, id); }

void ControllSelection::SetFalse(tb::Ref<tb::GameObject> target) { target->setActive(false); }

void registerControllSelection(tb::Registry& r) {
    r.add<ControllSelection>()
        .op("SelectControl", &ControllSelection::SelectControl)
        .op("SetFalse", &ControllSelection::SetFalse);
}

}  // namespace game
