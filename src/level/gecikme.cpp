/*
 * Two seconds after start, this activates the one display that matches the saved cargo kind. The
 * choice is read after the wait, so a value saved during those seconds still counts.
 */
#include "level/gecikme.h"

#include "platform/core/engine.h"
#include "platform/scenes/registry.h"
#include "state/keys.h"

namespace game {

void gecikme::start() { startSequence(showCargo()); }

tb::Sequence gecikme::showCargo() {
    co_await tb::WaitSeconds(2.0);
    const tb::Ref<tb::GameObject>* displays[] = {&bir, &iki, &uc, &dort};
    // 0 is "no cargo"; anything outside 1..4 has no display.
    int kind = state::get(prefs(), state::kKargo);
    // The array starts at 0, so kind 3 activates displays[2], uc.
    if (kind >= 1 && kind <= 4) (*displays[kind - 1])->setActive(true);
}

void registerGecikme(tb::Registry& r) {
    r.add<gecikme>()
        .field("bir", &gecikme::bir)
        .field("iki", &gecikme::iki)
        .field("uc", &gecikme::uc)
        .field("dort", &gecikme::dort);
}

}  // namespace game
