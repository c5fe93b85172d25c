#pragma once
// SDL's keys as the engine's keys. Letters follow the keyboard's layout (the key that prints
// "E" is E), the rest its position.
#include <SDL.h>

#include <optional>

#include "platform/core/input.h"

namespace tb::input {

std::optional<Key> keyFromSdl(SDL_Keycode key);

}  // namespace tb::input
