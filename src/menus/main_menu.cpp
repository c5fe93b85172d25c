/*
 * Holds the main menu's button actions and the rate prompt. The buttons quit, load the "giris"
 * scene or open an address built from the app settings.
 */
#include "menus/main_menu.h"

#include "platform/core/engine.h"
#include "platform/scenes/registry.h"
#include "state/keys.h"

namespace game {

void giris::exitt() { engine().app().quit(); }
void giris::AC() { engine().loadScene("giris"); }
void giris::more() { engine().app().openUrl(engine().app().settings.moreGamesUrl); }
void giris::rate() {
    const auto& app = engine().app();
    // The id is appended without a separator, so the prefix must already end with whatever has to
    // precede it.
    engine().app().openUrl(app.settings.storePagePrefix + app.applicationId());
}

// Any stored value but 1 shows the panel. ratekaydet writes that 1 but leaves an open panel alone.
void ratesistem::start() { ratepanel->setActive(state::get(prefs(), state::kRate) != 1); }

void ratesistem::ratekaydet() {
    state::set(prefs(), state::kRate, 1);
    prefs().flush();  // so that the prompt stays away even if the game is killed right after
}

void registerGiris(tb::Registry& r) {
    r.add<giris>()
        .op("exitt", &giris::exitt)
        .op("AC", &giris::AC)
        .op("more", &giris::more)
        .op("rate", &giris::rate);
}

void registerRatesistem(tb::Registry& r) {
    r.add<ratesistem>().field("ratepanel", &ratesistem::ratepanel).op("ratekaydet", &ratesistem::ratekaydet);
}

}  // namespace game
