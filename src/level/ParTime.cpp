/*
 * Times the player from start and, on the first frame the manager reports a finish, writes that
 * time once beside the par looked up for this scene and level.
 */
#include "level/ParTime.h"

#include "game/common/drive.h"
#include "platform/core/engine.h"
#include "platform/scenes/registry.h"
#include "state/keys.h"

namespace game {

void ParTime::start() {
    startedAt_ = time().time;
    par_ = parTime(engine().app().contentDir, engine().activeSceneName(),
                   state::get(prefs(), state::kTruckLevelId));
}

void ParTime::update() {
    if (written_ || !label) return;
    ParkingManager* m = manager.get();
    if (!m || !m->finished()) return;
    written_ = true;
    std::string text = minutesAndSeconds(time().time - startedAt_);
    // Without a known par the line holds the player's time alone.
    if (par_) text += ", par " + minutesAndSeconds(*par_);
    label->text = text;
}

void registerParTime(tb::Registry& r) {
    r.add<ParTime>().field("label", &ParTime::label).field("manager", &ParTime::manager);
}

}  // namespace game
