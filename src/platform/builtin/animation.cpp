/*
 * Moves an object along keyframed positions. Play checks the clip, shows its first pose and starts
 * the clock; update advances it and applies the pose that sample interpolates.
 */
#include "platform/builtin/animation.h"

#include <algorithm>

#include "platform/builtin/widgets.h"
#include "platform/core/engine.h"
#include "platform/scenes/registry.h"

namespace tb {

void Animation::Play() {
    // A rejected clip leaves the current state as it was.
    if (times.empty() || times.size() != positions.size()) {
        log().error("Animation on " + gameObject().path() + ": clip \"" + clip + "\" needs one position per time");
        return;
    }
    playing_ = true;
    elapsed_ = 0;
    apply(positions.front());
}

void Animation::PlayClip(std::string name) {
    if (name != clip) {
        log().error("Animation on " + gameObject().path() + ": no clip \"" + name + "\"");
        return;
    }
    Play();
}

// Times outside the clip get its first or last pose. With times 0 and 2, t = 0.5 gives k = 0.25, a
// quarter of the way.
Vec3 Animation::sample(double t) const {
    if (positions.empty()) return {};
    size_t n = std::min(times.size(), positions.size());
    if (n == 0 || t <= times[0]) return positions[0];
    for (size_t i = 1; i < n; ++i)
        if (t <= times[i]) {
            double span = times[i] - times[i - 1];
            float k = span > 0 ? float((t - times[i - 1]) / span) : 1.0f;
            return lerp(positions[i - 1], positions[i], k);
        }
    return positions[n - 1];
}

void Animation::start() {
    if (playAutomatically) Play();
}

void Animation::update() {
    if (!playing_) return;
    elapsed_ += time().deltaTime;
    double length = times.empty() ? 0 : times.back();
    if (elapsed_ >= length) {
        if (loop && length > 0) {
            // Keeps the overshoot: 2.1 s into a 2 s loop goes on from 0.1.
            elapsed_ = std::fmod(elapsed_, length);
        } else {
            // A step rarely lands exactly on the end, so the final pose is set before stopping.
            apply(sample(length));
            playing_ = false;
            return;
        }
    }
    apply(sample(elapsed_));
}

void Animation::apply(Vec3 p) {
    // A widget takes x and y only; z is dropped.
    if (auto* w = getComponent<Widget>()) w->position = {p.x, p.y};
    else transform().setLocalPosition(p);
}

void registerAnimation(Registry& r) {
    r.add<Animation>()
        .field("clip", &Animation::clip)
        .field("playAutomatically", &Animation::playAutomatically)
        .field("loop", &Animation::loop)
        .field("times", &Animation::times)
        .field("positions", &Animation::positions)
        .op("Play", &Animation::Play)
        .op("Stop", &Animation::Stop);
}

}  // namespace tb
