/*
 * Turns the words after `truckbay` into work for the sim, components and check subcommands, and
 * prints the usage and version texts. The commands read their arguments first and answer a wrong
 * one with 2 before a session or registry is made. Results go to `out` and problems with the
 * command line to `err`. The sim builds a headless game session and hands its engine to a runner,
 * while the other two fill a registry with the game's component types and work from that.
 */
#include "app/commands.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>
#include <string_view>

#include "app/content_dir.h"
#include "app/drive_check.h"
#include "game/common/drive.h"
#include "app/game_session.h"
#include "app/register_all.h"
#include "app/sim_runner.h"
#include "platform/scenes/content_stamp.h"
#include "platform/scenes/scene_files.h"
#include "platform/store/memory_preference_store.h"

namespace fs = std::filesystem;

namespace tb {

// An empty file gives an empty string: inserting an empty buffer only marks the local stream as
// failed, and its text is still returned.
std::string readTextFile(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot read " + path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

namespace {

// The defaults quoted here (5 seconds, 1/60) are not set in this file: runSimCommand leaves
// SimOptions as constructed unless an option is given. A change to those defaults has to be copied
// into this text by hand.
constexpr std::string_view kSimUsage =
    "usage: truckbay sim SCENE [--seconds S | --frames N] [--script FILE] [--dt SECONDS] [--seed N]\n"
    "                          [--dev] [--data-dir DIR] [--content DIR]...\n"
    "Runs SCENE without a window for S seconds (5) or N frames of SECONDS each (1/60), playing the\n"
    "script's steps at their moments. Prints the log as it happens and, at the end, the save's keys\n"
    "that changed. Exits 1 at the first expectation that does not hold. --content adds a folder of\n"
    "scenes/ and prefabs/ looked in after the game's content (the tests' own).\n";
constexpr std::string_view kComponentsUsage =
    "usage: truckbay components [--json]\n"
    "Lists every component type a scene may use, with its fields, their types and defaults, and its\n"
    "operations.\n";
constexpr std::string_view kCheckUsage =
    "usage: truckbay check [--content DIR]... [PATH...]\n"
    "Validates content files (scenes, prefabs, and the .json files of the folders given); with no\n"
    "PATH, every .json file of the content folder. Exits 1 when a file is not sound. --content adds\n"
    "a folder of scenes/ and prefabs/ whose files resolve their prefabs as the game's do.\n";

bool isHelp(const std::string& word) { return word == "--help" || word == "-h"; }

// Returns the exit code as well as printing, so a caller can leave with `return usageError(...)`
// in one step.
int usageError(std::string_view usage, const std::string& problem, std::ostream& err) {
    err << problem << "\n" << usage;
    return 2;
}

// Reads the word after option `i` and leaves `i` on that word, so the caller's own ++i steps past
// both. With {"--dt", "0.02"} and i = 0, `out` becomes "0.02", i becomes 1 and the loop goes on at
// 2. The next word is taken whatever it looks like, even when it starts with "--". On false `i`
// has not moved and the message is already printed.
bool takeValue(std::vector<std::string>& args, size_t& i, std::string& out, std::ostream& err) {
    if (i + 1 >= args.size()) {
        err << "truckbay: " << args[i] << " needs a value\n";
        return false;
    }
    out = args[++i];
    return true;
}

// The whole text has to be the number: "5s" stops after one of two characters and is refused, and
// "" or "1e400" make stod throw, which also ends as false. `out` may have been written even when
// the result is false, so callers must test the result first.
bool parseNumber(const std::string& text, double& out) {
    try {
        size_t used = 0;
        out = std::stod(text, &used);
        return used == text.size();
    } catch (...) {
        return false;
    }
}

}  // namespace

void printUsage(std::ostream& out) {
    out << "usage: truckbay [--dev] [--scene NAME] [--data-dir DIR]        play in a window\n"
           "                [--window WIDTHxHEIGHT] [--fullscreen]         of that size (else the saved one)\n"
           "       truckbay --scene NAME --frames N --screenshot FILE.png  run N frames at 1/60 s, save the last\n"
           "       truckbay --script FILE [--frame-stats] [--headless] ... play a sim script, in the window or not\n"
           "                [--quality low|medium|high] [--pass-times]     draw at that quality; time each pass\n"
           "       truckbay sim SCENE [--seconds S | --frames N] [--script FILE] [--dt SECONDS] [--seed N]\n"
           "       truckbay prefs list | get KEY | set KEY int|float|string VALUE | reset\n"
           "       truckbay components [--json]\n"
           "       truckbay check [--content DIR]... [PATH...]\n"
           "       truckbay prove [--write] [--trace] [--seed N] [SCENE[:LEVEL]...]\n"
           "       truckbay replay FILE [--anyway]\n"
           "       truckbay --version | --help | COMMAND --help\n"
           "\n"
           "--data-dir DIR holds the save for every command; the default is $XDG_DATA_HOME/truckbay,\n"
           "else ~/.local/share/truckbay. The content folder is $TRUCKBAY_CONTENT when set, else\n"
           "share/truckbay/content beside an installed program's bin/, else the source tree's\n"
           "content/ for a program inside the build tree it was built in. --content DIR (play, sim,\n"
           "check; again for more) adds a folder of scenes/ and prefabs/ looked in after it: the tests'.\n";
}

// The version line is printed before the content is looked up, so it appears even when the lookup
// fails. Folder and stamp are both worked out before either is printed, so a failure leaves no
// partial content lines on `out`.
int printVersion(std::ostream& out, std::ostream& err) {
    out << "truckbay " << TB_VERSION << "\n";
    try {
        std::string content = contentDir();
        std::string stamp = contentStamp(content);
        out << "content stamp " << stamp << "\ncontent folder " << content << "\n";
        return 0;
    } catch (const std::exception& e) {
        err << "truckbay: " << e.what() << "\n";
        return 1;
    }
}

// Goes from arguments to script to session to run. Wrong arguments or an unreadable script give 2;
// after that the exit code is the runner's own, with its failure text sent to `err`.
int runSimCommand(const std::vector<std::string>& input, std::ostream& out, std::ostream& err) {
    std::vector<std::string> args = input;
    SessionOptions session;
    SimOptions sim;
    std::string scriptPath;
    for (size_t i = 0; i < args.size(); ++i) {
        // This refers to the option's own element, not to position `i`, so it still names the
        // option after takeValue has moved `i` on to the value. The comparisons and messages below
        // rely on that.
        const std::string& a = args[i];
        std::string v;
        double n = 0;
        if (isHelp(a)) {
            out << kSimUsage;
            return 0;
        }
        if (a == "--seconds" || a == "--frames" || a == "--dt" || a == "--seed") {
            if (!takeValue(args, i, v, err)) return 2;
            // Beyond 1e15 a frame count or seed is a typo, and would not fit the integer it becomes.
            if (!parseNumber(v, n) || n < 0 || n > 1e15 || (a == "--dt" && n <= 0)) {
                err << "truckbay sim: " << a << " expects a positive number, got \"" << v << "\"\n";
                return 2;
            }
            // Frames and seed lose any fraction in the cast: 10.7 frames become 10. Zero is let
            // through for these options except --dt, because a frame must take some time.
            if (a == "--seconds") sim.seconds = n;
            else if (a == "--frames") sim.frames = (long long)n;
            else if (a == "--dt") sim.dt = n;
            else session.seed = uint64_t(n);
        } else if (a == "--script") {
            if (!takeValue(args, i, scriptPath, err)) return 2;
        } else if (a == "--data-dir") {
            if (!takeValue(args, i, session.dataDir, err)) return 2;
        } else if (a == "--content") {
            if (!takeValue(args, i, v, err)) return 2;
            session.contentDirs.push_back(v);
        } else if (a == "--dev") {
            // The prefix test comes after the known options and before the scene name, so a
            // mistyped option is reported instead of being taken for a scene. A word with a single
            // dash, other than -h, does count as a scene name.
            session.devMode = true;
        } else if (a.rfind("--", 0) == 0) {
            return usageError(kSimUsage, "truckbay sim: unknown option " + a, err);
        } else if (sim.scene.empty()) {
            sim.scene = a;
        } else {
            return usageError(kSimUsage, "truckbay sim: one scene only", err);
        }
    }
    if (sim.scene.empty()) return usageError(kSimUsage, "truckbay sim: which scene?", err);
    // The script is read and parsed before the session exists, so a mistake in it ends the command
    // before the save folder is handed to a session. Without --script the empty script is run.
    SimScript script;
    if (!scriptPath.empty()) {
        try {
            script = parseSimScript(readTextFile(scriptPath), scriptPath);
        } catch (const std::exception& e) {
            err << "truckbay sim: " << e.what() << "\n";
            return 2;
        }
    }
    // Set after the argument loop, so no option can turn the window on. The session's log goes to
    // the same stream as the closing list of changed keys.
    session.headless = true;
    session.logTo = &out;
    GameSession game(session);
    // `auto` makes this a copy, which the comparison after the run needs, since the store changes
    // underneath. It is taken once the session is built, so keys written while building it are not
    // listed as changes of the run.
    auto before = game.engine().prefs().entries();
    SimRunner runner(game.engine(), game.registry());
    runner.adsCommand = game.adsCommand();
    std::string failure;
    int rc = runner.run(sim, script, failure);
    // Done whatever the run returned, so a run that failed an expectation still flushes its save
    // and still lists the keys it changed.
    game.engine().prefs().flush();
    printStoreChanges(before, game.engine().prefs(), out);
    if (rc != 0) err << "truckbay sim: " << failure << "\n";
    return rc;
}

namespace {

// Whole-number fields are written without a decimal point: 3 when `integral` is set, 3.0 when it
// is not. Lists call this function again for each item, so nested lists work. A kind without a
// case of its own becomes null.
nlohmann::json valueJson(const FieldValue& v) {
    switch (v.kind) {
        case FieldValue::Kind::Bool: return v.boolean;
        case FieldValue::Kind::Number: return v.integral ? nlohmann::json((long long)v.number) : nlohmann::json(v.number);
        case FieldValue::Kind::String: return v.text;
        case FieldValue::Kind::Vector: {
            auto a = nlohmann::json::array();
            // `vecSize` says how many components are in use, so a two-component vector gives an
            // array of two numbers.
            for (int i = 0; i < v.vecSize; ++i) a.push_back(v.vec[i]);
            return a;
        }
        case FieldValue::Kind::List: {
            auto a = nlohmann::json::array();
            for (const FieldValue& item : v.list) a.push_back(valueJson(item));
            return a;
        }
        default: return nullptr;
    }
}

}  // namespace

// Both output forms come from the one JSON array built first, so the text and --json cannot
// disagree about fields, defaults or operations. A new property has to be added to that array and,
// to show in the text form, to the printing loop as well.
void listComponents(const Registry& registry, bool asJson, std::ostream& out) {
    nlohmann::json all = nlohmann::json::array();
    for (const auto& [name, info] : registry.all()) {
        nlohmann::json c{{"name", name}, {"fields", nlohmann::json::array()}, {"operations", nlohmann::json::array()}};
        for (const auto& f : info->fields)
            c["fields"].push_back({{"name", f.name}, {"type", f.type}, {"default", valueJson(f.defaultValue)}});
        for (const auto& o : info->ops) c["operations"].push_back({{"name", o.name}, {"argument", argKindName(o.arg)}});
        all.push_back(c);
    }
    if (asJson) {
        out << all.dump(2) << "\n";
        return;
    }
    for (const auto& c : all) {
        out << c["name"].get<std::string>() << "\n";
        for (const auto& f : c["fields"])
            out << "  " << f["name"].get<std::string>() << " : " << f["type"].get<std::string>() << " = " << f["default"].dump() << "\n";
        for (const auto& o : c["operations"]) {
            // The argument kind "none" prints as empty parentheses, so an operation without an
            // argument reads as `Ac()`.
            std::string arg = o["argument"].get<std::string>();
            out << "  " << o["name"].get<std::string>() << "(" << (arg == "none" ? "" : arg) << ")\n";
        }
    }
}

int runComponentsCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    bool asJson = false;
    for (const auto& a : args) {
        if (isHelp(a)) {
            out << kComponentsUsage;
            return 0;
        }
        if (a == "--json") asJson = true;
        else return usageError(kComponentsUsage, "truckbay components: unknown option " + a, err);
    }
    // The list comes from registration alone: no engine is started and no content folder is
    // needed.
    Registry registry;
    game::registerAll(registry);
    listComponents(registry, asJson, out);
    return 0;
}

// Collects the files, checks them one by one in a scratch engine, then counts. An unsound file is
// reported and the check moves on, so one run shows the problems of all the files.
int runCheckCommand(const std::vector<std::string>& input, std::ostream& out, std::ostream& err) {
    std::vector<std::string> args = input;
    std::vector<std::string> files;
    // Scenes, prefabs and the rest of the JSON, and the models and textures they name.
    auto addJsonFilesIn = [&files](const std::string& dir) {
        // The extension filter applies to folders only. A file named directly on the command line
        // is added below whatever its extension.
        for (auto& e : fs::recursive_directory_iterator(dir)) {
            std::string ext = e.path().extension().string();
            if (ext == ".json" || ext == ".glb" || ext == ".png") files.push_back(e.path().string());
        }
    };
    std::vector<std::string> extraDirs;
    bool pathsGiven = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (isHelp(a)) {
            out << kCheckUsage;
            return 0;
        }
        if (a == "--content") {
            std::string dir;
            if (!takeValue(args, i, dir, err)) return 2;
            extraDirs.push_back(dir);
            continue;
        }
        if (a.rfind("--", 0) == 0) return usageError(kCheckUsage, "truckbay check: unknown option " + a, err);
        pathsGiven = true;
        // A path that does not exist is not a directory either, so it joins the list as a file and
        // is handed to the check like the others.
        if (fs::is_directory(a))
            addJsonFilesIn(a);
        else
            files.push_back(a);
    }
    const std::string content = contentDir();
    if (!pathsGiven) addJsonFilesIn(content);
    // Directory iteration has no fixed order, so sorting keeps the report the same from run to
    // run. Duplicates stay: a file given twice is checked and counted twice.
    std::sort(files.begin(), files.end());
    Registry registry;
    game::registerAll(registry);
    int bad = 0;
    for (const auto& f : files) {
        // The store, engine and scene files are new for every file, so what one file loads cannot
        // hide or cause a problem in the next.
        MemoryPreferenceStore store;
        Engine scratch(store);
        SceneFiles sceneFiles(registry, content);
        for (const auto& dir : extraDirs) sceneFiles.addContentDir(dir);
        std::string problem;
        try {
            const fs::path rel = fs::relative(f, content);
            if (!rel.empty() && *rel.begin() == "drives" && fs::path(f).extension() == ".json") {
                problem = checkDriveFile(f, f);
            } else {
                sceneFiles.install(scratch);
                // Only files inside the content folder resolve their prefabs and materials; any
                // other file is checked as a scene if it has objects.
                problem = sceneFiles.checkFile(f, scratch);
            }
        } catch (const std::exception& e) {
            // An exception becomes this file's problem text, which keeps the loop going for the
            // remaining files.
            problem = e.what();
        }
        if (problem.empty()) {
            out << "ok      " << f << "\n";
        } else {
            out << "FAILED  " << f << ": " << problem << "\n";
            ++bad;
        }
    }
    // Kept apart from files.size() because the level scenes without drives add entries that are
    // not in the list. With 10 files, one of them unsound, and one scene lacking drives, `checked`
    // is 11 and `bad` is 2, so the last line reads "9 of 11 files sound".
    size_t checked = files.size();
    if (!pathsGiven) {
        // Every level must be provable: a level scene needs its drives.
        for (const std::string& scene : levelScenesWithoutDrives(content)) {
            out << "FAILED  " << scene << ": a level scene without drives (" << game::drivesPath(content, fs::path(scene).stem().string())
                << ")\n";
            ++bad;
            ++checked;
        }
    }
    out << checked - bad << " of " << checked << " files sound\n";
    return bad ? 1 : 0;
}

}  // namespace tb
