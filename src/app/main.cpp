// truckbay: the game in a window, and the command-line tools that share its engine.
//   truckbay [--dev] [--scene NAME]           play
//   truckbay sim SCENE [options]              run a scene headless, optionally from a script
//   truckbay prefs list|get|set|reset         read and change the save
//   truckbay components [--json]              every component type scenes may use
//   truckbay check [PATH...]                  validate content files
// --data-dir DIR works everywhere; the default is $XDG_DATA_HOME/truckbay.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "app/commands.h"
#include "platform/store/prefs_tool.h"

namespace {

void usage(std::ostream& out) {
    out << "usage:\n"
           "  truckbay [--dev] [--scene NAME] [--data-dir DIR]\n"
           "  truckbay sim SCENE [--seconds S | --frames N] [--script FILE] [--dt SECONDS] [--seed N] [--data-dir DIR]\n"
           "  truckbay prefs list|get KEY|set KEY int|float|string VALUE|reset [--data-dir DIR]\n"
           "  truckbay components [--json]\n"
           "  truckbay check [PATH...]\n";
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string command = args.empty() || args[0].rfind("--", 0) == 0 ? "play" : args[0];
    if (command != "play") args.erase(args.begin());
    try {
        if (command == "prefs") return tb::runPrefsTool(args, std::cout, std::cerr);
        if (command == "sim") return tb::runSimCommand(args, std::cout, std::cerr);
        if (command == "components") return tb::runComponentsCommand(args, std::cout, std::cerr);
        if (command == "check") return tb::runCheckCommand(args, std::cout, std::cerr);
        if (command == "play") return tb::runPlayCommand(args, std::cout, std::cerr);
        if (command == "help" || command == "--help") {
            usage(std::cout);
            return 0;
        }
    } catch (const std::exception& e) {
        std::cerr << "truckbay: " << e.what() << "\n";
        return 2;
    }
    std::cerr << "truckbay: unknown command \"" << command << "\"\n";
    usage(std::cerr);
    return 2;
}
