#pragma once
// The subcommands of `truckbay`. Each returns the process exit code, answers --help (or -h) with
// its usage on `out` and 0, and an option it does not know with its usage on `err` and 2.
#include <iosfwd>
#include <string>
#include <vector>

namespace tb {

class Registry;

int runSimCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int runComponentsCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int runCheckCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int runPlayCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// The whole command line, as `truckbay --help` prints it.
void printUsage(std::ostream& out);
// `truckbay --version`: the version, then the stamp and the folder of the content this program
// would play. 1 when it finds no content to stamp.
int printVersion(std::ostream& out, std::ostream& err);

// What `truckbay components` prints: every registered type with its fields, their types and
// defaults, and its operations; as JSON when `asJson`.
void listComponents(const Registry& registry, bool asJson, std::ostream& out);

// The whole of a text file the player named (a script); throws "cannot read PATH".
std::string readTextFile(const std::string& path);

}  // namespace tb
