#include "menus/register.h"

#include "menus/ad_hooks.h"
#include "menus/controls_menu.h"
#include "menus/main_menu.h"
#include "menus/plates.h"
#include "menus/profile.h"
#include "menus/settings.h"

namespace game {

void registerMenus(tb::Registry& r) {
    // The player's profile and company.
    registerProfilsistem(r);
    registerProfilcek(r);
    registerSirketcek(r);
    registerSirketsistem(r);
    // Plates and the garage's name.
    registerPlakasistem(r);
    registerPlakacek(r);
    registerGarajad(r);
    // Settings.
    registerAyar(r);
    registerKontrol(r);
    registerSettings(r);
    registerSettingsLoader(r);
    registerControlsMenu(r);
    // The main menu and its ad hooks.
    registerGiris(r);
    registerReklamInterstitial(r);
    registerRemovebanner(r);
    registerRatesistem(r);
}

}  // namespace game
