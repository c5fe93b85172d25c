#pragma once
// A named clip of keyframed positions: the object's local position, or its place on the UI
// canvas when it is a widget. The clip advances on game time, so a paused game freezes it;
// the windowed game draws whatever pose it has reached.
#include <string>
#include <vector>

#include "platform/core/component.h"

namespace tb {

class Registry;

class Animation : public Component {
public:
    std::string clip = "default";
    bool playAutomatically = false;
    bool loop = false;
    std::vector<float> times;       // seconds from the clip's start, increasing
    std::vector<Vec3> positions;    // one per time; x, y are canvas pixels for a widget

    // Plays the default clip (or the one named) from its start.
    void Play();
    void PlayClip(std::string name);
    void Stop() { playing_ = false; }
    bool isPlaying() const { return playing_; }
    // The pose at `t` seconds into the clip.
    Vec3 sample(double t) const;

    void start() override;
    void update() override;

private:
    void apply(Vec3 p);
    bool playing_ = false;
    double elapsed_ = 0;
};

void registerAnimation(Registry& registry);

}  // namespace tb
