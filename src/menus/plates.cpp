#include "menus/plates.h"

#include "state/keys.h"

namespace game {

void plakasistem::SaveUsername() {
    state::set(prefs(), state::kUsername, yazi->text);
    prefs().flush();
}

void plakacek::update() { plaka->text = state::get(prefs(), state::kUsername); }

void garajad::SaveUsername() {
    state::set(prefs(), state::kProfilAdi, yazi->text);
    prefs().flush();
}

void garajad::update() {
    std::string name = state::get(prefs(), state::kProfilAdi);
    plaka->text = name;
    asd->text = name;
}

}  // namespace game
