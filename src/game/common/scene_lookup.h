#pragma once
// "The one component of this type in the scene", as components look each other up. At creation
// the engine knows only the components that have already woken, so a lookup made then would miss
// one listed further down the scene file; this also walks the scene for active objects that are
// still waiting for their turn.
#include "platform/core/component.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"

namespace game {

template <class T>
T* findInScene(const tb::Component& self) {
    if (T* t = self.engine().findObjectOfType<T>()) return t;
    T* found = nullptr;
    self.scene().forEachObject([&](tb::GameObject& o) {
        if (found) return;
        for (const tb::GameObject* p = &o; p; p = p->parent())
            if (!p->activeSelf()) return;
        found = o.getComponent<T>();
    });
    return found;
}

}  // namespace game
