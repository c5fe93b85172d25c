#pragma once
// Where the game keeps its save: $XDG_DATA_HOME/truckbay, else ~/.local/share/truckbay.
#include <string>
#include <string_view>

namespace tb {

inline constexpr std::string_view kPrefsFileName = "prefs.sqlite";

std::string defaultDataDir();
// Creates the directory and its parents; false, with the reason in `error`, when it cannot.
bool createDataDir(const std::string& dir, std::string* error = nullptr);
// The store's database inside a data directory.
std::string prefsPath(const std::string& dataDir);

}  // namespace tb
