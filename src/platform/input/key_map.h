#pragma once
// SDL's keys and controller parts as the engine's. Letters follow the keyboard's layout (the
// key that prints "E" is E), the rest its position.
#include <SDL.h>

#include <optional>

#include "platform/core/input.h"

namespace tb::input {

std::optional<Key> keyFromSdl(SDL_Keycode key);
std::optional<PadButton> padButtonFromSdl(Uint8 button);
std::optional<PadAxis> padAxisFromSdl(SDL_GameControllerAxis axis);

}  // namespace tb::input
