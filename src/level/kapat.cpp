#include "level/kapat.h"

namespace game {

void kapat::start() { hedef->setActive(false); }

}  // namespace game
