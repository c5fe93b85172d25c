/*
 * Shows the effects of a hit and takes them away again. A call to counted fills a separate
 * countdown for each effect, and update runs them down frame by frame, so a new hit during an old
 * one simply starts that effect's time afresh.
 */
#include "level/HitFeedback.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/builtin/render_components.h"
#include "platform/core/engine.h"
#include "platform/scenes/registry.h"

namespace game {

namespace {
constexpr float kFlashSeconds = 0.6f;
constexpr tb::Color kHitRed{1.0f, 0.25f, 0.15f, 1};
}  // namespace

void HitFeedback::start() {
    for (auto* t : {coinLoss.get(), carAlarm.get()})
        if (t) t->gameObject().setActive(false);
    // Kept before any hit turns the counter red, so update can put it back.
    if (hitCount) hitColour_ = hitCount->color;
    flashGlow_ = std::make_shared<tb::Material>();
    flashGlow_->color = {1, 0.6f, 0.2f, 1};
}

void HitFeedback::counted(tb::Vec3 point, int coinsTaken, bool parkedCar) {
    // A hit that took nothing leaves an earlier loss text to run out its own time.
    if (coinLoss && coinsTaken > 0) {
        // The minus sign, not a hyphen: it reads as money taken.
        coinLoss->text = "\u2212" + std::to_string(coinsTaken) + " $";
        coinLoss->gameObject().setActive(true);
        lossLeft_ = showSeconds;
    }
    if (carAlarm && parkedCar) {
        carAlarm->gameObject().setActive(true);
        alarmLeft_ = alarmSeconds;
    }
    hitLeft_ = showSeconds * 0.5f;
    // The sphere is made at the first hit and reused; later hits only move it and restart its
    // countdown.
    if (!flash_) {
        tb::GameObject& o = engine().createObject("HitFlash", &gameObject());
        auto& mesh = o.addComponent<tb::MeshRenderer>();
        mesh.shape = tb::MeshShape::Sphere;
        mesh.material = flashGlow_;
        mesh.castShadows = false;
        flash_ = &o;
    }
    flash_->transform().setPosition(point);
    flash_->setActive(true);
    flashLeft_ = kFlashSeconds;
}

void HitFeedback::update() {
    float dt = float(time().deltaTime);
    auto countDown = [dt](float& left) {
        left = std::max(0.0f, left - dt);
        return left > 0;
    };
    // The timer is tested first, so the text is switched off once, in the frame the countdown
    // reaches zero.
    if (lossLeft_ > 0 && !countDown(lossLeft_) && coinLoss) coinLoss->gameObject().setActive(false);
    if (alarmLeft_ > 0) {
        bool on = countDown(alarmLeft_);
        if (carAlarm) {
            carAlarm->gameObject().setActive(on);
            // Blinks as the car's own lights do.
            carAlarm->color.a = std::fmod(alarmLeft_, 0.5f) > 0.25f ? 1.0f : 0.35f;
        }
    }
    if (hitCount) {
        if (hitLeft_ > 0) {
            countDown(hitLeft_);
            hitCount->color = hitLeft_ > 0 ? kHitRed : hitColour_;
        }
    }
    if (flash_ && flashLeft_ > 0) {
        bool on = countDown(flashLeft_);
        // Runs from 0 to 1 as the flash grows and fades: with 0.3 s left it is 0.5, giving size
        // 2.4 and glow 1.25.
        float t = 1 - flashLeft_ / kFlashSeconds;
        float size = 1.2f + 2.4f * t;
        flash_->transform().setLocalScale({size, size, size});
        float k = 2.5f * (1 - t);
        flashGlow_->emission = {k, k * 0.55f, k * 0.15f, 1};
        flash_->setActive(on);
    }
}

void registerHitFeedback(tb::Registry& r) {
    r.add<HitFeedback>()
        .field("coinLoss", &HitFeedback::coinLoss)
        .field("hitCount", &HitFeedback::hitCount)
        .field("carAlarm", &HitFeedback::carAlarm)
        .field("showSeconds", &HitFeedback::showSeconds)
        .field("alarmSeconds", &HitFeedback::alarmSeconds);
}

}  // namespace game
