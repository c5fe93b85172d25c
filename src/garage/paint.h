#pragma once
// Recolouring a shared material: every object drawn with it changes at once.
#include <memory>

#include "platform/core/assets.h"
#include "platform/core/component.h"
#include "platform/core/log.h"

namespace game {

// A material the scene left out is said in the log and skipped; the other materials of the
// same choice are still painted.
inline void paint(const tb::Component& self, const std::shared_ptr<tb::Material>& material,
                  tb::Color colour) {
    if (!material) {
        self.log().info(self.typeName() + ": a material to paint is missing; skipped");
        return;
    }
    material->color = colour;
}

}  // namespace game
