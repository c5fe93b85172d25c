/*
 * Copies the stored career totals into the panel's labels and the experience bar. It runs when the
 * panel starts and again whenever the registered operation is called; between those the panel does
 * not follow changes in the store.
 */
#include "career/Statistics.h"

#include <algorithm>
#include <string>

#include "career/number_text.h"
#include "platform/scenes/registry.h"
#include "state/keys.h"

namespace game {

void Statistics::start() { LoadState(); }

void Statistics::LoadState() {
    const tb::PreferenceStore& store = prefs();
    TotalPassed->text = std::to_string(state::get(store, state::kTotalPassed));
    TotalFailed->text = std::to_string(state::get(store, state::kTotalFailed));
    PassedLevels->text = std::to_string(state::get(store, state::kPassedLevels));
    TotalCollisions->text = std::to_string(state::get(store, state::kTotalCollisions));
    TotalScores->text = std::to_string(state::get(store, state::kCoins)) + " $";
    // The bar stops at its maximum, and so does the label under it: an experience total beyond
    // the bar shows the bar's end, not the total.
    float xp = static_cast<float>(state::get(store, state::kLevelXp));
    levelXP->setValue(xp);
    // Holds the value between 0 and the bar's maximum: with a maximum of 100, a total of 250 shows
    // 100 and a negative one shows 0.
    levelXP->setValue(std::min(std::max(xp, 0.0f), levelXP->maxValue));
    // Reads the number back from the bar, so it must follow the clamped write for the label and
    // bar to match.
    levelXpTXT->text = shortestDecimal(levelXP->value());
}

void registerStatistics(tb::Registry& r) {
    r.add<Statistics>()
        .field("TotalPassed", &Statistics::TotalPassed)
        .field("TotalFailed", &Statistics::TotalFailed)
        .field("PassedLevels", &Statistics::PassedLevels)
        .field("TotalCollisions", &Statistics::TotalCollisions)
        .field("TotalScores", &Statistics::TotalScores)
        .field("levelXpTXT", &Statistics::levelXpTXT)
        .field("levelXP", &Statistics::levelXP)
        .op("LoadState", &Statistics::LoadState);
}

}  // namespace game
