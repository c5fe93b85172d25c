#pragma once
// The current truck: the number stored under "TruckID", as an index into the scene's truck list.
#include <cstddef>
#include <string_view>

#include "platform/core/component.h"
#include "platform/core/log.h"
#include "platform/core/preference_store.h"

namespace game {

// What a scene's showroom or truck spawner tells the components that work on its trucks (paint,
// upgrades, a truck's upgrade loader): how many trucks there are, so that what is bought or
// applied belongs to the truck those show.
class TruckList {
public:
    virtual size_t truckCount() const = 0;

protected:
    ~TruckList() = default;
};

// A stored index outside the list (a damaged or hand-edited save) falls back to truck 0, which
// every player owns, with one log line. The save is left as it is: the next browse or pick
// writes a sound value, and nothing is lost if the list is only short in this scene.
int currentTruckIndex(const tb::PreferenceStore& store, tb::Log& log, size_t truckCount,
                      std::string_view owner);

// The same for a component without a truck list of its own: the scene's `TruckList` decides.
// Without one, only a negative index is known to be wrong.
int currentTruck(const tb::Component& self);

}  // namespace game
