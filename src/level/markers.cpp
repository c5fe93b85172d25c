/*
 * Registers three empty marker types, which have no fields or ops.
 */
#include "level/markers.h"

#include "platform/scenes/registry.h"

namespace game {

void registerMarkers(tb::Registry& r) {
    r.add<bos>();
    r.add<parket>();
    r.add<kaldir>();
}

}  // namespace game
