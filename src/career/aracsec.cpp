#include "career/aracsec.h"

#include <string>

#include "platform/core/log.h"
#include "state/keys.h"

namespace game {

namespace {
bool isPage(int p) { return p >= 0 && p <= aracsec::kLastPage; }
}  // namespace

tb::Ref<tb::GameObject>& aracsec::page(int p) {
    tb::Ref<tb::GameObject>* pages[] = {&bir, &iki, &uc, &dort, &bes};
    return *pages[p];
}

void aracsec::showPage(int p) {
    page(p)->setActive(true);
    for (int other = 0; other <= kLastPage; ++other)
        if (other != p) page(other)->setActive(false);
}

void aracsec::start() {
    sayi = state::get(prefs(), state::kTruckBilgi);
    if (isPage(sayi)) page(sayi)->setActive(true);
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
void aracsec::aracdegisgeri() {
    sayi = sayi > 0 ? sayi - 1 : 0;
    if (isPage(sayi)) {
        showPage(sayi);
        return;
    }
    // Only a damaged save puts the page beyond the last one; a later step back reaches it.
    log().info("aracsec: page " + std::to_string(sayi) + " does not exist; skipped");
}

}  // namespace game
