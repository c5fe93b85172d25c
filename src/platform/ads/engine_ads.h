#pragma once
// The simulated ads SDK as a part of the engine: one SDK per engine, advanced on the real-time
// clock in the frame's UI phase, so that its events and its main-thread executor's work arrive
// on the main thread during the frame, before the per-frame ticks.
#include <string>

#include "platform/ads/ads_sdk.h"
#include "platform/core/engine.h"

namespace tb {

class EngineAds : public EngineService {
public:
    explicit EngineAds(Engine& engine) : engine_(&engine) {}
    ads::AdsSdk& sdk() { return sdk_; }
    void uiPhase() override { sdk_.update(engine_->time().realtime); }

private:
    Engine* engine_;
    ads::AdsSdk sdk_;
};

// Creates the engine's SDK and applies the settings' commands (";"-separated, e.g.
// "load-delay 0.5; play-length 3"); a bad command is logged and skipped.
void installAds(Engine& engine, const std::string& commands);
// One command of the SDK's vocabulary (see sim_config.h).
bool runAdsCommand(Engine& engine, const std::string& command, std::string& error);

}  // namespace tb
