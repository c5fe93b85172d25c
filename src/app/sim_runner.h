#pragma once
// The headless runner behind `truckbay sim`: loads a scene, runs frames of a fixed length and
// plays a script's steps at their moments.
#include <functional>
#include <iosfwd>
#include <map>
#include <string>

#include "app/sim_script.h"
#include "platform/core/engine.h"
#include "platform/scenes/registry.h"

namespace tb {

struct SimOptions {
    std::string scene;
    double seconds = 5;
    long long frames = -1;  // when set, wins over seconds
    double dt = 1.0 / 60;
};

class SimRunner {
public:
    SimRunner(Engine& engine, const Registry& registry) : engine_(engine), registry_(registry) {}

    // Runs a command for the simulated ads SDK; false with a message when it is not understood.
    std::function<bool(const std::string&, std::string&)> adsCommand;

    // 0 when every expectation held; 1 with `failure` set at the first that did not.
    int run(const SimOptions& options, const SimScript& script, std::string& failure);

    // Step by step, for a host that runs the frames itself (the window): plays the steps due
    // at `frame`, `now` seconds into the run, before that frame. False at a failed step.
    bool applyDue(const SimScript& script, long long frame, double now, std::string& failure);
    // Steps not played yet.
    size_t pending(const SimScript& script) const { return script.steps.size() - next_; }

private:
    bool apply(const SimStep& step, std::string& failure);
    bool check(const SimStep& step, std::string& failure);
    bool checkField(const SimStep& step, std::string& failure);
    Engine& engine_;
    const Registry& registry_;
    size_t next_ = 0;
};

// Prints the store keys whose value differs from `before`.
void printStoreChanges(const std::vector<PreferenceStore::Entry>& before, const PreferenceStore& store, std::ostream& out);

}  // namespace tb
