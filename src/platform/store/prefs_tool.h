#pragma once
// `truckbay prefs`: read and change the save from the command line, as a player or a tester
// would. `args` are the words after "prefs". Exit codes: 0 done, 1 the store said no (absent
// key, cannot save), 2 a usage error.
#include <ostream>
#include <string>
#include <vector>

namespace tb {

int runPrefsTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace tb
