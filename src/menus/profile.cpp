#include "menus/profile.h"

#include "platform/core/engine.h"
#include "platform/scenes/registry.h"
#include "state/keys.h"

namespace game {

namespace {
// Clears the flags of every logo but `kept`, lowest first.
void clearOtherLogos(tb::PreferenceStore& prefs, size_t kept) {
    for (size_t i = 0; i < state::kLogoKeys.size(); ++i)
        if (i != kept) state::set(prefs, state::kLogoKeys[i], 0);
}

// Chooses logo `chosen` (0..2): its flag 1 first, then the other two 0, in the order the form
// has always written them.
void chooseLogo(tb::PreferenceStore& prefs, size_t chosen) {
    state::set(prefs, state::kLogoKeys[chosen], state::kFlagChosen);
    clearOtherLogos(prefs, chosen);
}
}  // namespace

void profilsistem::SaveUsername() {
    state::set(prefs(), state::kProfileName, name->text);
    state::set(prefs(), state::kCompanyName, company->text);
    prefs().flush();
}

void profilsistem::logobir() { chooseLogo(prefs(), 0); }
void profilsistem::logoiki() { chooseLogo(prefs(), 1); }
void profilsistem::logouc() { chooseLogo(prefs(), 2); }

void profilsistem::profilsave() {
    state::set(prefs(), state::kProfilKontrol, 1);
    prefs().flush();
}

void profilsistem::exitss() { engine().app().quit(); }

void profilcek::start() {
    showNames();
    logoStep();
}

void profilcek::update() {
    logoStep();
    showNames();
}

void profilcek::showNames() {
    sirket->text = state::get(prefs(), state::kCompanyName);
    sahip->text = state::get(prefs(), state::kProfileName);
}

void profilcek::logoStep() {
    // Each step clears the other flags before the next test, so the lowest-numbered chosen
    // logo wins and a hand-edited save with two chosen logos heals on the first refresh.
    tb::Ref<tb::GameObject> logos[3] = {bir, iki, uc};
    for (size_t i = 0; i < 3; ++i) {
        if (state::get(prefs(), state::kLogoKeys[i]) != state::kFlagChosen) continue;
        clearOtherLogos(prefs(), i);
        for (size_t k = 0; k < 3; ++k) logos[k]->setActive(k == i);
    }
}

void sirketcek::start() { isim->text = state::get(prefs(), state::kCompanyName); }

void sirketsistem::onTriggerEnter(tb::Component& other) {
    if (other.compareTag("Player")) sirketalmenu->setActive(true);
}

void registerProfilsistem(tb::Registry& r) {
    r.add<profilsistem>()
        .field("name", &profilsistem::name)
        .field("company", &profilsistem::company)
        .field("ilkmenu", &profilsistem::ilkmenu)
        .field("endmenu", &profilsistem::endmenu)
        .op("SaveUsername", &profilsistem::SaveUsername)
        .op("logobir", &profilsistem::logobir)
        .op("logoiki", &profilsistem::logoiki)
        .op("logouc", &profilsistem::logouc)
        .op("profilsave", &profilsistem::profilsave)
        .op("exitss", &profilsistem::exitss);
}

void registerProfilcek(tb::Registry& r) {
    r.add<profilcek>()
        .field("sirket", &profilcek::sirket)
        .field("sahip", &profilcek::sahip)
        .field("para", &profilcek::para)
        .field("bir", &profilcek::bir)
        .field("iki", &profilcek::iki)
        .field("uc", &profilcek::uc);
}

void registerSirketcek(tb::Registry& r) {
    r.add<sirketcek>()
        .field("plaka", &sirketcek::plaka)
        .field("isim", &sirketcek::isim)
        .field("veri", &sirketcek::veri);
}

void registerSirketsistem(tb::Registry& r) {
    r.add<sirketsistem>().field("sirketalmenu", &sirketsistem::sirketalmenu);
}

}  // namespace game
