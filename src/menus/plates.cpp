/*
 * Saves typed names to the preferences and shows them by reading the preferences back each frame.
 * plakasistem and plakacek are linked only by kUsername, while garajad both writes and reads
 * kProfilAdi. No display has to be told about a save, since its next update picks it up.
 */
#include "menus/plates.h"

#include "platform/scenes/registry.h"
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
    // Read once so that both texts show the same name in a frame.
    std::string name = state::get(prefs(), state::kProfilAdi);
    plaka->text = name;
    asd->text = name;
}

void registerPlakasistem(tb::Registry& r) {
    r.add<plakasistem>()
        .field("yazi", &plakasistem::yazi)
        .field("tag", &plakasistem::tag)
        .op("SaveUsername", &plakasistem::SaveUsername);
}

void registerPlakacek(tb::Registry& r) { r.add<plakacek>().field("plaka", &plakacek::plaka); }

void registerGarajad(tb::Registry& r) {
    r.add<garajad>()
        .field("yazi", &garajad::yazi)
        .field("tag", &garajad::tag)
        .field("plaka", &garajad::plaka)
        .field("asd", &garajad::asd)
        .op("SaveUsername", &garajad::SaveUsername);
}

}  // namespace game
