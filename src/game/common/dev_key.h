#pragma once
// The developers' coin key, which the menu and the wallet both answer: E, in developer mode only
// (never in a player's game), and never while a text field has the keyboard, where E is just a
// letter of a plate or a name.
#include "platform/core/component.h"
#include "platform/core/engine.h"
#include "platform/core/input.h"

namespace game {

inline bool devCoinKeyDown(const tb::Component& self) {
    const tb::Input& in = self.input();
    return self.engine().app().settings.devMode && !in.textInputActive && in.getKeyDown(tb::Key::E);
}

}  // namespace game
