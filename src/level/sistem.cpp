/*
 * Polls the saved kHedefs flag every frame and activates hedefyeri when it is chosen.
 */
#include "level/sistem.h"

#include "platform/core/engine.h"
#include "platform/scenes/registry.h"
#include "state/keys.h"

namespace game {

void sistem::update() {
    if (!state::isChosen(state::get(prefs(), state::kHedefs))) return;
    log().info("hedef olustu");
    hedefyeri->setActive(true);
    // With the flag back at 0, the next update returns at its first line.
    state::set(prefs(), state::kHedefs, 0);
    prefs().flush();
}

void registerSistem(tb::Registry& r) { r.add<sistem>().field("hedefyeri", &sistem::hedefyeri); }

}  // namespace game
