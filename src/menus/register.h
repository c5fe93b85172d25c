/*
 * Declares the one call that adds the menu components to a registry.
 */
#pragma once
#include "platform/scenes/registry.h"

namespace game {
void registerMenus(tb::Registry& registry);
}
