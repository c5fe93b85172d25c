#pragma once
// The cargo choice: the next level shows cargo 1 to 4 as recorded here.
#include "platform/core/component.h"

namespace tb {
class Registry;
}

namespace game {

class trailersec : public tb::Component {
public:
    void kargobir();
    void kargoiki();
    void kargouc();
    void kargodort();
};

void registerTrailersec(tb::Registry& registry);

}  // namespace game
