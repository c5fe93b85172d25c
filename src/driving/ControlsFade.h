#pragma once
// Fades the on-screen driving controls out of the way while the player drives with keys or a
// controller, and brings them back at the first touch or click on them (a faded control still
// takes the finger). "AlwaysShowControls" (kFlagOn) keeps them shown. It sits on the controls'
// panel and fades the panel's canvas group.
#include "platform/builtin/widgets.h"
#include "platform/core/component.h"

namespace tb {
class Registry;
}

namespace game {

class ControlsFade : public tb::Component {
public:
    tb::Ref<tb::CanvasGroup> group;  // empty: the one on this object
    float fadedAlpha = 0.15f;        // faint, so the player still sees where to touch
    float fadeTime = 0.5f;           // real seconds from shown to faded

    void start() override;
    // On the real clock: the controls also fade in or out in a paused level.
    void update() override;

    bool fadedOut() const;
};

void registerControlsFade(tb::Registry& registry);

}  // namespace game
