/*
 * Feeds text commands to the engine's ads SDK, one at a time or as a settings string split at
 * semicolons.
 */
#include "platform/ads/engine_ads.h"

namespace tb {

bool runAdsCommand(Engine& engine, const std::string& command, std::string& error) {
    auto result = engine.service<EngineAds>().sdk().applyCommand(command);
    if (!result.ok) error = result.error;
    return result.ok;
}

void installAds(Engine& engine, const std::string& commands) {
    // Requested first, so the service is set up even when there are no commands.
    engine.service<EngineAds>();
    size_t start = 0;
    while (start <= commands.size()) {
        size_t end = commands.find(';', start);
        std::string one = commands.substr(start, end == std::string::npos ? std::string::npos : end - start);
        one.erase(0, one.find_first_not_of(" \t"));
        // For a blank piece the erase above has emptied the string; npos + 1 then wraps to 0, and
        // the piece is skipped as empty.
        one.erase(one.find_last_not_of(" \t") + 1);
        std::string error;
        if (!one.empty() && !runAdsCommand(engine, one, error)) engine.log().error("ads setting ignored: " + error);
        if (end == std::string::npos) break;
        start = end + 1;
    }
}

}  // namespace tb
