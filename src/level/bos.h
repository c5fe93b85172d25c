#pragma once
// A marker that level scenes carry; it does nothing of its own.
#include "platform/core/component.h"

namespace game {

class bos : public tb::Component {};

}  // namespace game
