/*
 * Shows one page of the level tiles by switching tile objects on and off. Opening the screen and
 * both buttons go through one function, which clamps the page, then updates the tiles, label and
 * buttons together so that they agree.
 */
#include "career/LevelPages.h"

#include <algorithm>
#include <string>

#include "platform/scenes/registry.h"

namespace game {

int LevelPages::pageCount() const {
    int per = std::max(1, perPage);
    // Rounds up, so 17 tiles at 8 per page make 3 pages; with no tiles there is still one page.
    return std::max(1, (static_cast<int>(tiles.size()) + per - 1) / per);
}

void LevelPages::start() { show(0); }

void LevelPages::NextPage() { show(page_ + 1); }

void LevelPages::PreviousPage() { show(page_ - 1); }

void LevelPages::show(int page) {
    // The clamp makes turning past either end redraw the same page.
    page_ = std::clamp(page, 0, pageCount() - 1);
    int per = std::max(1, perPage);
    for (size_t i = 0; i < tiles.size(); ++i)
        if (tiles[i]) tiles[i]->setActive(static_cast<int>(i) / per == page_);
    if (label) label->text = "Page " + std::to_string(page_ + 1) + " / " + std::to_string(pageCount());
    if (previous) previous->setActive(page_ > 0);
    if (next) next->setActive(page_ < pageCount() - 1);
}

void registerLevelPages(tb::Registry& r) {
    r.add<LevelPages>()
        .field("tiles", &LevelPages::tiles)
        .field("perPage", &LevelPages::perPage)
        .field("label", &LevelPages::label)
        .field("previous", &LevelPages::previous)
        .field("next", &LevelPages::next)
        .op("NextPage", &LevelPages::NextPage)
        .op("PreviousPage", &LevelPages::PreviousPage);
}

}  // namespace game
