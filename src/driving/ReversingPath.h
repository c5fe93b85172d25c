#pragma once
// While the truck reverses, the way its rear axle will go for the steering held now, drawn on
// the ground as two rows of dashes a truck's width apart; with a trailer coupled, the way the
// trailer's axle goes, swung round its hitch. Off when the save holds "ReversingPathOff".
#include <memory>
#include <vector>

#include "driving/reversing_path.h"
#include "platform/builtin/widgets.h"
#include "platform/core/assets.h"
#include "platform/core/component.h"

namespace tb {
class Registry;
}

namespace game {

class VehicleController2017;
class InputSystem;

class ReversingPath : public tb::Component {
public:
    float length = 9.0f;               // metres of travel shown
    float spacing = 0.75f;             // between dashes
    float trackWidth = 2.0f;           // between the truck's two rows
    float trailerLength = 8.0f;        // hitch to the trailer's axle
    bool showPath = true;              // from the save at start
    tb::Ref<tb::Button> toggleButton;  // shown while reversing: turns the path off and on
    // Shown while reversing with a trailer coupled: the view from above, to back the rig in.
    tb::Ref<tb::GameObject> trailerViewButton;

    void start() override;
    void lateUpdate() override;
    // Turns the path off or on, and keeps the choice.
    void TogglePath();

    bool shown() const { return shown_; }
    const driving::RigPath& path() const { return path_; }

private:
    tb::GameObject& dash(size_t index, const std::shared_ptr<tb::Material>& material);
    void hideFrom(size_t index);

    tb::Ref<VehicleController2017> truck_;
    tb::Ref<InputSystem> input_;
    std::vector<tb::Ref<tb::GameObject>> dashes_;
    std::shared_ptr<tb::Material> truckGlow_, trailerGlow_;
    driving::RigPath path_;
    bool shown_ = false;
};

void registerReversingPath(tb::Registry& registry);

}  // namespace game
