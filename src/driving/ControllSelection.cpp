#include "driving/ControllSelection.h"

#include "state/keys.h"

namespace game {

void ControllSelection::SelectControl(int id) { state::set(prefs(), state::kControll, id); }

void ControllSelection::SetFalse(tb::Ref<tb::GameObject> target) { target->setActive(false); }

}  // namespace game
