#pragma once
// The truck the player drives or looks at is the object tagged "Player".
#include "platform/core/engine.h"
#include "platform/core/game_object.h"

namespace game {

inline constexpr const char* kPlayerTag = "Player";

// The active object tagged "Player" that is not already on its way out. Two browses in one
// frame would otherwise find the first truck again (it lives until the end of the frame) and
// leave two trucks on display.
tb::GameObject* findPlayer(tb::Engine& engine);

}  // namespace game
