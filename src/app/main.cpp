// truckbay: the game in a window, and the command-line tools that share its engine.
// `truckbay --help` prints the whole command line; each command answers --help with its own.
#include <iostream>
#include <string>
#include <vector>

#include "app/commands.h"
#include "app/prove.h"
#include "app/replay.h"
#include "platform/store/prefs_tool.h"

namespace {

using Command = int (*)(const std::vector<std::string>&, std::ostream&, std::ostream&);

Command findCommand(const std::string& name) {
    if (name == "sim") return tb::runSimCommand;
    if (name == "prefs") return tb::runPrefsTool;
    if (name == "components") return tb::runComponentsCommand;
    if (name == "check") return tb::runCheckCommand;
    if (name == "prove") return tb::runProveCommand;
    if (name == "replay") return tb::runReplayCommand;
    return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    try {
        // Words that start with "-" before any command are the game's own options.
        if (args.empty() || args[0].rfind("-", 0) == 0) {
            if (args.size() == 1 && args[0] == "--version") return tb::printVersion(std::cout, std::cerr);
            return tb::runPlayCommand(args, std::cout, std::cerr);
        }
        const std::string name = args[0];
        args.erase(args.begin());
        if (name == "help") {
            // `truckbay help sim` is `truckbay sim --help`.
            if (!args.empty() && findCommand(args[0]))
                return findCommand(args[0])({"--help"}, std::cout, std::cerr);
            tb::printUsage(std::cout);
            return 0;
        }
        if (Command run = findCommand(name)) return run(args, std::cout, std::cerr);
        std::cerr << "truckbay: unknown command \"" << name << "\"\n";
        tb::printUsage(std::cerr);
        return 2;
    } catch (const std::exception& e) {
        std::cerr << "truckbay: " << e.what() << "\n";
        return 2;
    }
}
