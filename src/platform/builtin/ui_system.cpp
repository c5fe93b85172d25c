/*
 * Turns clicks and typing by path, and the frame's queued pointer events, into calls on scene
 * objects. A press picks its target by position and keeps it in pressed_; drags and the release go
 * to that object wherever the pointer is by then.
 */
#include "platform/builtin/ui_system.h"

namespace tb {

bool UiSystem::press(const std::string& path) {
    Button* b = widgetAt<Button>(path);
    if (!b || !b->isActiveAndEnabled() || !b->interactable) return false;
    b->Click();
    return true;
}

bool UiSystem::type(const std::string& path, const std::string& text) {
    InputField* f = widgetAt<InputField>(path);
    if (!f || !f->isActiveAndEnabled()) return false;
    f->submit(text);
    return true;
}

Widget* UiSystem::topWidgetAt(Vec2 p) const {
    // Later objects are drawn over earlier ones, so the last hit is the top one.
    Widget* top = nullptr;
    // Text is passed over, so a caption lying on a button leaves the press to the button.
    for (Widget* w : engine_->findObjectsOfType<Widget>())
        if (w->isActiveAndEnabled() && w->contains(p) && !dynamic_cast<Text*>(w)) top = w;
    return top;
}

void UiSystem::pointer(PointerPhase phase, Vec2 position) {
    GameObject* target = nullptr;
    if (phase == PointerPhase::Press) {
        Widget* w = topWidgetAt(position);
        // A press that hits no widget clears the target, so the drags and release after it reach
        // nothing.
        pressed_ = w ? &w->gameObject() : nullptr;
        target = pressed_.get();
    } else {
        target = pressed_.get();
        if (phase == PointerPhase::Release) pressed_ = nullptr;
    }
    if (!target) return;
    // Every enabled component of the object gets the event, not just the widget that was hit. The
    // size is read again each round, since a handler may change the list.
    for (size_t i = 0; i < target->components().size(); ++i) {
        Component& c = *target->components()[i];
        if (!c.isActiveAndEnabled()) continue;
        engine_->guard(c, "pointer", [&] {
            if (phase == PointerPhase::Press)
                c.onPointerDown(position);
            else if (phase == PointerPhase::Drag)
                c.onDrag(position);
            else
                c.onPointerUp(position);
        });
    }
}

void UiSystem::uiPhase() {
    for (const PointerEvent& e : engine_->input().pointerEvents()) pointer(e.phase, e.position);
}

}  // namespace tb
