#pragma once
// The in-level pause overlay: holds the level behind a fade panel while it settles, then
// pauses (time scale 0) on its button or the back key, and resumes, retries or leaves for the
// garage, always restoring the time scale before a load.
#include <optional>
#include <string>

#include "driving/InputSystem.h"
#include "platform/builtin/widgets.h"
#include "platform/core/component.h"

namespace tb {
class Registry;
}

namespace game {

class PauseMen : public tb::Component {
public:
    tb::Ref<tb::GameObject> PauseMenu;
    tb::Ref<tb::GameObject> mobileControlls;
    tb::Ref<tb::GameObject> startFade;
    tb::Ref<tb::Text> LoadingText;
    std::string garageName = "Garage";
    float fadeTime = 3.0f;
    bool started = false;

    void awake() override;
    void start() override;
    void update() override;

    void Pause();
    void Resume();
    void Retry();
    void Exit();
    void SetTrue(tb::Ref<tb::GameObject> target);
    void SetFalse(tb::Ref<tb::GameObject> target);

private:
    tb::Sequence intro();
    // The driving controls' control type on this object; none when they are missing.
    std::optional<InputType> controlType() const;
};

void registerPauseMen(tb::Registry& registry);

}  // namespace game
