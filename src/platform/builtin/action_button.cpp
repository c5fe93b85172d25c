/*
 * Joins a finger on a control to an input action and shows that action's state on the control's
 * image. Pointer events press and release the action, while lateUpdate reads back what Input
 * holds, so other devices light the control too. The finger flag pairs each release with one
 * press, and awake must record the image's normal look before lateUpdate changes it.
 */
#include "platform/builtin/action_button.h"

#include "platform/builtin/widgets.h"
#include "platform/core/engine.h"
#include "platform/scenes/registry.h"

namespace tb {

namespace {
constexpr float kPressedShade = 0.62f;
constexpr float kPressedScale = 0.92f;
}  // namespace

void ActionButton::awake() {
    image_ = getComponent<Image>();
    if (image_) {
        baseColor_ = image_->color;
        baseSize_ = image_->size;
    }
}

void ActionButton::onPointerDown(Vec2) {
    // A second press before the release is ignored, so the action is not pressed twice for one
    // release.
    if (finger_) return;
    finger_ = true;
    input().pressAction(action);
}

void ActionButton::onPointerUp(Vec2) {
    if (!finger_) return;
    finger_ = false;
    input().releaseAction(action);
}

void ActionButton::onDisable() {
    onPointerUp({});
    lit_ = false;
    if (Image* img = image_.get()) {
        img->color = baseColor_;
        img->size = baseSize_;
    }
}

void ActionButton::lateUpdate() {
    const Input& in = input();
    bool lit = in.held(action);
    for (Action a : litBy) lit = lit || in.held(a);
    if (lit == lit_) return;
    // Stored before the image check, so lit() is right without an image.
    lit_ = lit;
    Image* img = image_.get();
    if (!img) return;
    img->color = lit ? Color{baseColor_.r * kPressedShade, baseColor_.g * kPressedShade,
                             baseColor_.b * kPressedShade, baseColor_.a}
                     : baseColor_;
    img->size = lit ? baseSize_ * kPressedScale : baseSize_;
}

void registerActionButton(Registry& r) {
    std::vector<std::string> names;
    for (size_t i = 0; i < kActionCount; ++i) names.emplace_back(actionName(Action(i)));
    r.enumeration<Action>(std::move(names));
    r.add<ActionButton>().field("action", &ActionButton::action).field("litBy", &ActionButton::litBy);
}

}  // namespace tb
