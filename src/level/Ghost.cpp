/*
 * Loads the recorded poses of the best run for this scene and level, then moves a model along
 * them, blending between neighbouring poses by the time since start. An empty pose list means the
 * ghost is off, which is how every early return in start leaves it.
 */
#include "level/Ghost.h"

#include <fstream>
#include <sstream>

#include "platform/core/engine.h"
#include "platform/scenes/registry.h"
#include "state/keys.h"

namespace game {

void Ghost::start() {
    if (model) model->setActive(false);
    startedAt_ = time().time;
    if (state::get(prefs(), state::kGhost) != state::kFlagOn || !model) return;
    const std::string& dir = engine().app().dataDir;
    if (dir.empty()) return;
    int level = state::get(prefs(), state::kTruckLevelId);
    std::string path =
        dir + "/recordings/" + engine().activeSceneName() + "-" + std::to_string(level) + "-best.tbrec";
    std::ifstream in(path, std::ios::binary);
    if (!in) return;  // no best run yet
    std::stringstream text;
    text << in.rdbuf();
    try {
        poses_ = tb::parseRecording(text.str(), path).poses;
    } catch (const std::exception& e) {
        log().error(std::string("no ghost: ") + e.what());
        return;
    }
    if (poses_.empty()) return;
    model->setActive(true);
    // Puts the model on its first pose at once, so it is not seen where the scene left it.
    update();
}

void Ghost::update() {
    if (poses_.empty()) return;
    double t = time().time - startedAt_;
    while (at_ + 1 < poses_.size() && poses_[at_ + 1].time <= t) ++at_;
    const tb::Recording::Pose& a = poses_[at_];
    // On the last pose both ends are the same, so the model stays there.
    const tb::Recording::Pose& b = poses_[std::min(at_ + 1, poses_.size() - 1)];
    // Poses at 1.0 and 1.5 s with t at 1.2 give 0.4.
    float k = b.time > a.time ? float(std::clamp((t - a.time) / (b.time - a.time), 0.0, 1.0)) : 0.0f;
    tb::Transform& to = model->transform();
    to.setPosition(tb::lerp(a.position, b.position, k));
    to.setRotation(tb::Quat::slerp(a.rotation, b.rotation, k));
}

void registerGhost(tb::Registry& r) { r.add<Ghost>().field("model", &Ghost::model); }

}  // namespace game
