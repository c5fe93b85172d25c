#pragma once
// The game's own level scene with a truck template of the test's choosing in place of the
// level's truck. Shared by the driving tests and the driving benchmark, which include it from
// tests/.
#include <fstream>
#include <sstream>
#include <string>

namespace drivingtest {

// Replaces the first `from` in `text` with `to`; a scene without it is left as it is.
inline void replaceFirst(std::string& text, const std::string& from, const std::string& to) {
    if (size_t at = text.find(from); at != std::string::npos) text.replace(at, from.size(), to);
}

// With `clockRuns` false the level's clock never runs out, for drives of hours of game time.
inline std::string levelWithTruck(const std::string& prefab, bool clockRuns = true) {
    std::ifstream in(std::string(TB_TEST_CONTENT_DIR) + "/scenes/level.json");
    std::ostringstream s;
    s << in.rdbuf();
    std::string text = s.str();
    replaceFirst(text, "\"prefab\": \"level_truck\"", "\"prefab\": \"" + prefab + "\"");
    if (!clockRuns) replaceFirst(text, "\"timeLimit\": true", "\"timeLimit\": false");
    return text;
}

}  // namespace drivingtest
