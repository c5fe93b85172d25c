/*
 * Checks each tagged object and its whole parent chain, so a truck inside something being
 * destroyed is skipped too.
 */
#include "career/player_lookup.h"

namespace game {

tb::GameObject* findPlayer(tb::Engine& engine) {
    for (tb::GameObject* o : engine.findAllWithTag(kPlayerTag)) {
        bool leaving = false;
        for (const tb::GameObject* p = o; p && !leaving; p = p->parent()) leaving = p->isDestroyPending();
        if (!leaving) return o;
    }
    return nullptr;
}

}  // namespace game
