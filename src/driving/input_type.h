#pragma once
// The control type of the driving controls, kept apart from them so that the level's pause menu
// can read it without linking the driving library (which itself builds on the level).
namespace game {

enum class InputType { Keyboard = 0, Mobile = 1 };

// The driving controls (InputSystem) carry their control type by deriving from this plain
// holder next to tb::Component; a reader on the same scene object finds it there by a
// cross-cast from any of the object's components, knowing nothing else of the controls.
struct ControlTypeHolder {
    InputType controllType = InputType::Keyboard;
};

}  // namespace game
