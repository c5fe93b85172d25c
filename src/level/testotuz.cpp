#include "level/testotuz.h"

namespace game {

void testotuz::acbenzin() { testtt->setActive(true); }

}  // namespace game
