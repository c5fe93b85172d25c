#pragma once
namespace game {

// The chase camera's view: close behind the truck, or higher and further back to take in a trailer.
enum class CameraMode { NonTrailer = 0, WithTrailer = 1 };

}  // namespace game
