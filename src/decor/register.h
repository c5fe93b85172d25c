/*
 * Declares the one call that registers the decor components.
 */
#pragma once
#include "platform/scenes/registry.h"

namespace game {
void registerDecor(tb::Registry& registry);
}
