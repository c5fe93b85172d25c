/*
 * Runs the level's pause overlay and the fade before it. awake fits the on-screen controls to the
 * control type, the intro sequence sets started once fadeTime has passed, and from then on Pause
 * can stop time. Resume, Retry and Exit each put the time scale back to 1, the latter two before
 * asking for a scene load.
 */
#include "level/PauseMen.h"

#include "level/HitReplay.h"

#include "platform/core/engine.h"
#include "platform/core/input.h"
#include "platform/scenes/registry.h"

namespace game {

std::optional<InputType> PauseMen::controlType() const {
    if (const auto* controls = getComponent<InputSystem>()) return controls->controllType;
    return std::nullopt;
}

void PauseMen::awake() {
    std::optional<InputType> type = controlType();
    if (!type)
        log().error(
            "PauseMen on " + gameObject().path() +
            ": no driving controls (InputSystem) on its object; the on-screen controls are left as they are");
    // A missing type compares unequal to Keyboard, so this line leaves the controls alone in that
    // case.
    if (type == InputType::Keyboard) mobileControlls->setActive(false);
    startFade->setActive(true);
}

void PauseMen::start() { startSequence(intro()); }

tb::Sequence PauseMen::intro() {
    // The scene before may have been left paused.
    engine().setTimeScale(1);
    co_await tb::WaitSeconds(fadeTime);
    startFade->setActive(false);
    // Until this is set Pause returns at once, from the button as well as the key.
    started = true;
}

void PauseMen::update() {
    if (!input().pressed(tb::Action::Pause)) return;
    // Back from a replay of the last hit goes back to the panel it was watched from.
    auto* replay = engine().findObjectOfType<HitReplay>();
    // The press is spent on closing the replay; pausing as well takes a second press. With no
    // HitReplay in the scene it goes straight to Pause.
    if (replay && replay->watching())
        replay->Close();
    else
        Pause();
}

void PauseMen::Pause() {
    if (!started) return;
    PauseMenu->setActive(true);
    engine().setTimeScale(0);
}

void PauseMen::Resume() {
    // Compared with Mobile, so a missing or different control type leaves the controls as they
    // are.
    if (controlType() == InputType::Mobile) mobileControlls->setActive(true);
    PauseMenu->setActive(false);
    engine().setTimeScale(1);
}

void PauseMen::Retry() {
    LoadingText->text = "Please Wait...";
    PauseMenu->setActive(false);
    engine().setTimeScale(1);
    engine().reloadActiveScene();
}

void PauseMen::Exit() {
    LoadingText->gameObject().setActive(true);
    engine().setTimeScale(1);
    LoadingText->text = "Please Wait...";
    engine().loadScene(garageName);
}

void PauseMen::SetTrue(tb::Ref<tb::GameObject> target) { target->setActive(true); }
void PauseMen::SetFalse(tb::Ref<tb::GameObject> target) { target->setActive(false); }

void registerPauseMen(tb::Registry& r) {
    r.add<PauseMen>()
        .field("PauseMenu", &PauseMen::PauseMenu)
        .field("mobileControlls", &PauseMen::mobileControlls)
        .field("startFade", &PauseMen::startFade)
        .field("LoadingText", &PauseMen::LoadingText)
        .field("garageName", &PauseMen::garageName)
        .field("fadeTime", &PauseMen::fadeTime)
        .field("started", &PauseMen::started)
        .op("Pause", &PauseMen::Pause)
        .op("Resume", &PauseMen::Resume)
        .op("Retry", &PauseMen::Retry)
        .op("Exit", &PauseMen::Exit)
        .op("SetTrue", &PauseMen::SetTrue)
        .op("SetFalse", &PauseMen::SetFalse);
}

}  // namespace game
