/*
 * Activates testtt when the acbenzin op is called; nothing here closes it again.
 */
#include "level/testotuz.h"

#include "platform/scenes/registry.h"

namespace game {

void testotuz::acbenzin() { testtt->setActive(true); }

void registerTestotuz(tb::Registry& r) {
    r.add<testotuz>().field("testtt", &testotuz::testtt).op("acbenzin", &testotuz::acbenzin);
}

}  // namespace game
