#pragma once
// Records every run of a level (platform/core/recording.h) while the game plays: from the first
// frame of a level scene to its finish, its failure, or the frame the player leaves or retries.
// At the level's entry it gives the engine a fresh seed and keeps the save as it stood, so that
// the run can be played again from the same start. The recording is written when the run ends,
// into DATA/recordings/, keeping the last few of each level and the best.
//
// Per frame it only compares the actions with the last frame's and notes what changed.
#include <array>
#include <string>

#include "platform/core/engine.h"
#include "platform/core/recording.h"
#include "platform/core/ref.h"

namespace game {
class ParkingManager;
}

namespace tb {

// A hash of every rigid body's position, rotation and velocities, in the engine's order: two
// runs that end in the same physical state have the same checksum.
uint64_t physicsChecksum(Engine& engine);

class RunRecorder : public EngineService {
public:
    explicit RunRecorder(Engine& engine) : engine_(engine) {}

    // Starts recording into `dataDir`, stamping each recording with `version` and `stamp`.
    void enable(std::string dataDir, std::string version, std::string stamp);

    void sceneUnloading(Scene& scene) override;
    void render() override;

    // The file the last run was written to (empty before the first).
    const std::string& lastWritten() const { return lastWritten_; }

private:
    void begin();
    void finish(const std::string& outcome);
    void write();

    Engine& engine_;
    bool enabled_ = false;
    std::string dataDir_, version_, stamp_;
    // The start a run of the scene going live would have.
    bool entering_ = false;
    Recording entry_;
    bool running_ = false;
    Recording run_;
    Ref<game::ParkingManager> manager_;
    std::array<float, kActionCount> last_{};
    std::string lastWritten_;
};

}  // namespace tb
