// The advertising paths as `truckbay sim` runs them: the runner, its script steps (presses,
// SDK commands, expectations) and the fixture scenes.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "ads_test.h"
#include "app/sim_runner.h"
#include "app/sim_script.h"

namespace adstest {
namespace {

// Returns the full text of a fixture file; one that cannot be opened gives an empty string. The
// test below feeds these texts to the runner, as a scene and as a script, and the script's own
// expectations decide the result.
std::string read(const std::string& relative) {
    std::ifstream in(std::string(TB_TEST_DIR) + "/fixtures/" + relative);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(AdsSimScripts, ScriptsHoldTheirExpectations) {
    struct Case {
        const char* scene;
        const char* script;
        double seconds;
    };
    // The retry script needs the longest run: a failed load is retried only after 30 s, which 39 s
    // covers.
    const Case cases[] = {
        {"timed_level.json", "sim/extra_time_watched.json", 6},
        {"timed_level.json", "sim/extra_time_closed_early.json", 6},
        {"offers.json", "sim/coin_videos.json", 16},
        {"offers.json", "sim/rewarded_failed_show.json", 14},
        {"offers.json", "sim/rewarded_retry.json", 39},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        // A new game for each case, so no coins, loads or SDK settings carry over.
        AdsGame g;
        g.engine.clips().getOrCreate("level_lose");
        g.defineScene("fixture", read(c.scene));
        tb::SimRunner runner(g.engine, g.registry);
        // Passes the script's SDK commands to this game's engine. The capture by reference holds
        // because g is declared before the runner and outlives it.
        runner.adsCommand = [&g](const std::string& command, std::string& error) {
            return tb::runAdsCommand(g.engine, command, error);
        };
        tb::SimOptions options;
        options.scene = "fixture";
        options.seconds = c.seconds;
        std::string failure;
        EXPECT_EQ(runner.run(options, tb::parseSimScript(read(c.script), c.script), failure), 0) << failure;
        EXPECT_EQ(g.errorCount(), 0) << g.lastError();
    }
}

}  // namespace
}  // namespace adstest
