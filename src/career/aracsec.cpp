#include "career/aracsec.h"

#include <array>
#include <string>

#include "game/common/table_guard.h"
#include "platform/core/log.h"
#include "platform/scenes/registry.h"
#include "state/keys.h"

namespace game {

tb::Ref<tb::GameObject>* aracsec::page(int p) {
    std::array<tb::Ref<tb::GameObject>*, kLastPage + 1> pages = {&bir, &iki, &uc, &dort, &bes};
    // The page comes from the save, which a damaged or hand-edited file can put anywhere.
    auto* found = entryOrSkip(log(), pages, p, "aracsec", "pages");
    return found ? *found : nullptr;
}

void aracsec::showPage(int p) {
    tb::Ref<tb::GameObject>* shown = page(p);
    if (!shown) return;
    (*shown)->setActive(true);
    for (int other = 0; other <= kLastPage; ++other)
        if (other != p) (*page(other))->setActive(false);
}

void aracsec::start() {
    sayi = state::get(prefs(), state::kTruckBilgi);
    if (tb::Ref<tb::GameObject>* shown = page(sayi)) (*shown)->setActive(true);
}

void aracsec::aracdegisileri() {
    if (sayi >= 0) {
        // On the last page (or past it, from a damaged save) next stays on the last page.
        if (sayi < kLastPage)
            showPage(++sayi);
        else
            sayi = kLastPage;
        state::set(prefs(), state::kTruckBilgi, sayi);
    }
    log().info(std::to_string(sayi));
}

// Going back is not remembered: the panel reopens on the page last reached going forward.
// Only a damaged save puts the page beyond the last one; a later step back reaches it.
void aracsec::aracdegisgeri() {
    sayi = sayi > 0 ? sayi - 1 : 0;
    showPage(sayi);
}

void registerAracsec(tb::Registry& r) {
    r.add<aracsec>()
        .field("bir", &aracsec::bir)
        .field("iki", &aracsec::iki)
        .field("uc", &aracsec::uc)
        .field("dort", &aracsec::dort)
        .field("bes", &aracsec::bes)
        .field("sayi", &aracsec::sayi)
        .op("aracdegisileri", &aracsec::aracdegisileri)
        .op("aracdegisgeri", &aracsec::aracdegisgeri);
}

}  // namespace game
