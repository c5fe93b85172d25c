/*
 * Deactivates hedef once at start; nothing here activates it again.
 */
#include "level/kapat.h"

#include "platform/scenes/registry.h"

namespace game {

void kapat::start() { hedef->setActive(false); }

void registerKapat(tb::Registry& r) { r.add<kapat>().field("hedef", &kapat::hedef); }

}  // namespace game
