#pragma once
// Markers that level scenes carry; they do nothing of their own.
#include "platform/core/component.h"

namespace tb {
class Registry;
}

namespace game {

class bos : public tb::Component {};
class parket : public tb::Component {};
class kaldir : public tb::Component {};

void registerMarkers(tb::Registry& registry);

}  // namespace game
