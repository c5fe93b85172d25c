#include "career/LevelLoader.h"

#include "game/common/table_guard.h"
#include "platform/scenes/registry.h"
#include "state/keys.h"

namespace game {

void LevelLoader::start() {
    for (auto& level : Levels) level->setActive(false);
    // A pick outside the layouts (a damaged save) leaves them all hidden.
    int picked = state::get(prefs(), state::kTruckLevelId);
    if (auto* level = entryOrSkip(log(), Levels, picked, "LevelLoader", "Levels")) (*level)->setActive(true);
}

void registerLevelLoader(tb::Registry& r) { r.add<LevelLoader>().field("Levels", &LevelLoader::Levels); }

}  // namespace game
