#include "career/trailersec.h"

#include "state/keys.h"

namespace game {

void trailersec::kargobir() { state::set(prefs(), state::kKargo, 1); }
void trailersec::kargoiki() { state::set(prefs(), state::kKargo, 2); }
void trailersec::kargouc() { state::set(prefs(), state::kKargo, 3); }
void trailersec::kargodort() { state::set(prefs(), state::kKargo, 4); }

}  // namespace game
