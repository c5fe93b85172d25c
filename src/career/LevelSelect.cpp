/*
 * Fills the level screen from the store when it starts, then records the player's pick. The
 * unlocked count is read first, because the locks, the marks and the check on a pick all depend on
 * it. Levels count from 0 in the tables and in the stored pick. A pick updates the held choice,
 * the store and the marks together; confirming writes the held choice again.
 */
#include "career/LevelSelect.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "career/number_text.h"
#include "platform/core/engine.h"
#include "game/common/drive.h"
#include "platform/scenes/registry.h"
#include "state/keys.h"

namespace game {

namespace {
// "02" for 2, "12" for 12: the best-time label pads single digits.
std::string padded(float value, const std::string& text) { return value < 10 ? "0" + text : text; }

// Drops the fraction of the seconds, so 2 minutes and 7.9 seconds read "02:07". Padding tests the
// unfloored seconds, which gives the same answer because the limit, 10, is a whole number.
std::string bestTimeText(float minutes, float seconds) {
    return padded(minutes, shortestDecimal(minutes)) + ":" +
           padded(seconds, shortestDecimal(std::floor(seconds)));
}
}  // namespace

void LevelSelect::start() {
    const tb::PreferenceStore& store = prefs();
    temp = state::get(store, state::kTruckLevelNum);
    log().info("suanki level" + std::to_string(temp));

    // The unlocked count grows past the last level (finishing it raises the count again), so
    // only the locks that exist are opened.
    size_t unlocked = temp > 0 ? static_cast<size_t>(temp) : 0;
    // Locks are only ever hidden here, so the scene has to supply them visible. With a count of 3,
    // locks 0 to 2 go and lock 3 stays.
    for (size_t i = 0; i < std::min(unlocked, Locks.size()); ++i) Locks[i]->setActive(false);

    for (const auto* stars : {&star1Level, &star2Level, &star3Level})
        if (stars->size() < bestTime.size())
            log().info("LevelSelect: a star table has " + std::to_string(stars->size()) + " entries for " +
                       std::to_string(bestTime.size()) + " levels; the missing stars are skipped");

    // The best-time labels set how many levels are filled in; star entries beyond them stay as the
    // scene has them.
    for (size_t i = 0; i < bestTime.size(); ++i) {
        int level = static_cast<int>(i);
        bestTime[i]->text = bestTimeText(state::get(store, state::truckMinutesKey(level)),
                                         state::get(store, state::truckSecondsKey(level)));
        showStars(i, state::get(store, state::starKey(level)));
    }
    for (size_t i = 0; i < parTime.size(); ++i) {
        // Par labels have their own loop because their table may differ in length from the best
        // times, and may have gaps. A level with no par time gets an empty label.
        if (!parTime[i]) continue;
        auto par = game::parTime(engine().app().contentDir, parScene, int(i));
        parTime[i]->text = par ? "par " + minutesAndSeconds(*par) : "";
    }
    markPicked();
}

// The confirm button plays tempID, so that is the level marked; with nothing unlocked, none.
void LevelSelect::markPicked() {
    // Needs the unlocked count, so the first call comes after it has been read. With a count of 0
    // the test against it fails even for level 0, and every mark is hidden.
    for (size_t i = 0; i < pickedMarks.size(); ++i)
        if (pickedMarks[i]) pickedMarks[i]->setActive(static_cast<int>(i) == tempID && tempID < temp);
}

void LevelSelect::showStars(size_t level, int stars) {
    // Any other count (a damaged save) leaves the stars as the scene drew them.
    if (stars < 0 || stars > 3) return;
    const std::vector<tb::Ref<tb::GameObject>>* tables[] = {&star1Level, &star2Level, &star3Level};
    // Star k shows when the count is above k: 2 stars show the first two and hide the third. A
    // table too short for this level is passed over.
    for (int k = 0; k < 3; ++k)
        if (level < tables[k]->size()) (*tables[k])[level]->setActive(stars > k);
}

void LevelSelect::SelectLevel(int id) {
    // With 3 levels unlocked, id 3 is refused and the earlier pick, its mark and the stored value
    // all stay.
    if (id >= temp) return;  // locked
    tempID = id;
    state::set(prefs(), state::kTruckLevelId, id);
    markPicked();
}

// If no level has been picked on this screen, this stores the initial choice: level 0, unless the
// scene sets another.
void LevelSelect::SelectLevelNow() { state::set(prefs(), state::kTruckLevelId, tempID); }

void registerLevelSelect(tb::Registry& r) {
    r.add<LevelSelect>()
        .field("Locks", &LevelSelect::Locks)
        .field("temp", &LevelSelect::temp)
        .field("currentMenu", &LevelSelect::currentMenu)
        .field("nextMenu", &LevelSelect::nextMenu)
        .field("star1Level", &LevelSelect::star1Level)
        .field("star2Level", &LevelSelect::star2Level)
        .field("star3Level", &LevelSelect::star3Level)
        .field("bestTime", &LevelSelect::bestTime)
        .field("selectDialog", &LevelSelect::selectDialog)
        .field("loading", &LevelSelect::loading)
        .field("tempID", &LevelSelect::tempID)
        .field("pickedMarks", &LevelSelect::pickedMarks)
        .field("parTime", &LevelSelect::parTime)
        .field("parScene", &LevelSelect::parScene)
        .op("SelectLevel", &LevelSelect::SelectLevel)
        .op("SelectLevelNow", &LevelSelect::SelectLevelNow);
}

}  // namespace game
