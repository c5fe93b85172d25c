#include "platform/input/on_screen_controls.h"

#include <string>

#include "platform/builtin/widgets.h"

namespace tb::input {

namespace {

Vec2 centreOf(GameObject& o) {
    if (auto* w = o.getComponent<Widget>()) return w->position;
    return {640, 360};
}

// Hands each enabled component of `o` to `hook`, guarded. Hooks may add or remove components:
// walk by index and re-check the size.
template <class Hook>
void eachPointerHook(Engine& engine, GameObject& o, Hook hook) {
    for (size_t i = 0; i < o.components().size(); ++i) {
        Component& comp = *o.components()[i];
        if (!comp.isActiveAndEnabled()) continue;
        engine.guard(comp, "pointer", [&] { hook(comp); });
    }
}

}  // namespace

void OnScreenControls::update(const std::array<bool, kControlCount>& held) {
    for (size_t i = 0; i < kControlCount; ++i) {
        if (held[i] == held_[i]) continue;
        held_[i] = held[i];
        if (held[i])
            press(Control(i));
        else
            release(Control(i));
    }
}

void OnScreenControls::releaseAll() { update({}); }

void OnScreenControls::press(Control c) {
    Engine* engine = &engine_;
    std::string name(controlName(c));
    size_t slot = size_t(c);
    engine_.postUiEvent([engine, name, slot, pressed = pressed_] {
        GameObject* o = engine->find(name);
        (*pressed)[slot] = o;
        if (!o) return;
        Vec2 at = centreOf(*o);
        eachPointerHook(*engine, *o, [&](Component& comp) {
            comp.onPointerDown(at);
            if (auto* b = dynamic_cast<Button*>(&comp)) b->Click();
        });
    });
}

void OnScreenControls::release(Control c) {
    Engine* engine = &engine_;
    size_t slot = size_t(c);
    engine_.postUiEvent([engine, slot, pressed = pressed_] {
        // The release goes to what the press reached, even if another object now has the name.
        GameObject* o = (*pressed)[slot].get();
        (*pressed)[slot] = nullptr;
        if (!o || !o->activeInHierarchy()) return;
        Vec2 at = centreOf(*o);
        eachPointerHook(*engine, *o, [&](Component& comp) { comp.onPointerUp(at); });
    });
}

}  // namespace tb::input
