#pragma once
// The current truck ("TruckID") as an index into a scene's truck list.
#include <cstddef>
#include <string_view>

#include "platform/core/component.h"
#include "platform/core/log.h"
#include "platform/core/preference_store.h"

namespace game {

// A stored index outside the list (a damaged or hand-edited save) falls back to truck 0, which
// every player owns, with one log line. The save is left as it is: the next browse or pick
// writes a sound value, and nothing is lost if the list is only short in this scene.
int currentTruckIndex(const tb::PreferenceStore& store, tb::Log& log, size_t truckCount,
                      std::string_view owner);

// The same for a component without a truck list of its own (the upgrade menu, a truck's
// upgrade loader): the list of the scene's showroom or truck spawner decides, so that what is
// bought or applied belongs to the truck those show. Without either, only a negative index is
// known to be wrong.
int currentTruckInScene(const tb::Component& self);

}  // namespace game
