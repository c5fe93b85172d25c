#pragma once
// Presses the scene's on-screen driving controls on behalf of the keyboard and the controller.
// Presses and releases run in the frame's UI phase, as a finger's would.
#include <array>
#include <memory>

#include "platform/core/engine.h"
#include "platform/input/controls.h"

namespace tb::input {

class OnScreenControls {
public:
    explicit OnScreenControls(Engine& engine) : engine_(engine) {}

    // The controls held this frame; changes since the last call become presses and releases.
    void update(const std::array<bool, kControlCount>& held);
    // Lets go of everything (the window lost the keyboard).
    void releaseAll();

private:
    void press(Control c);
    void release(Control c);

    Engine& engine_;
    std::array<bool, kControlCount> held_{};
    // Shared with the posted events, which may run after this object is gone.
    using Pressed = std::array<Ref<GameObject>, kControlCount>;
    std::shared_ptr<Pressed> pressed_ = std::make_shared<Pressed>();
};

}  // namespace tb::input
