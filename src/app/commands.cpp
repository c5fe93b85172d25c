#include "app/commands.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

#include "app/content_dir.h"
#include "app/game_session.h"
#include "app/register_all.h"
#include "app/sim_runner.h"
#include "platform/scenes/scene_files.h"
#include "platform/store/memory_preference_store.h"

namespace fs = std::filesystem;

namespace tb {

std::string readTextFile(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot read " + path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

namespace {

bool takeValue(std::vector<std::string>& args, size_t& i, std::string& out, std::ostream& err) {
    if (i + 1 >= args.size()) {
        err << "truckbay: " << args[i] << " needs a value\n";
        return false;
    }
    out = args[++i];
    return true;
}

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

int runSimCommand(const std::vector<std::string>& input, std::ostream& out, std::ostream& err) {
    std::vector<std::string> args = input;
    SessionOptions session;
    SimOptions sim;
    std::string scriptPath;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        std::string v;
        double n = 0;
        if (a == "--seconds" || a == "--frames" || a == "--dt" || a == "--seed") {
            if (!takeValue(args, i, v, err)) return 2;
            // Beyond 1e15 a frame count or seed is a typo, and would not fit the integer it becomes.
            if (!parseNumber(v, n) || n < 0 || n > 1e15 || (a == "--dt" && n <= 0)) {
                err << "truckbay sim: " << a << " expects a positive number, got \"" << v << "\"\n";
                return 2;
            }
            if (a == "--seconds") sim.seconds = n;
            else if (a == "--frames") sim.frames = (long long)n;
            else if (a == "--dt") sim.dt = n;
            else session.seed = uint64_t(n);
        } else if (a == "--script") {
            if (!takeValue(args, i, scriptPath, err)) return 2;
        } else if (a == "--data-dir") {
            if (!takeValue(args, i, session.dataDir, err)) return 2;
        } else if (a == "--dev") {
            session.devMode = true;
        } else if (a.rfind("--", 0) == 0) {
            err << "truckbay sim: unknown option " << a << "\n";
            return 2;
        } else if (sim.scene.empty()) {
            sim.scene = a;
        } else {
            err << "truckbay sim: one scene only\n";
            return 2;
        }
    }
    if (sim.scene.empty()) {
        err << "usage: truckbay sim SCENE [--seconds S | --frames N] [--script FILE] [--dt SECONDS] [--seed N] [--data-dir DIR]\n";
        return 2;
    }
    SimScript script;
    if (!scriptPath.empty()) {
        try {
            script = parseSimScript(readTextFile(scriptPath), scriptPath);
        } catch (const std::exception& e) {
            err << "truckbay sim: " << e.what() << "\n";
            return 2;
        }
    }
    session.headless = true;
    session.logTo = &out;
    GameSession game(session);
    auto before = game.engine().prefs().entries();
    SimRunner runner(game.engine(), game.registry());
    runner.adsCommand = game.adsCommand();
    std::string failure;
    int rc = runner.run(sim, script, failure);
    game.engine().prefs().flush();
    printStoreChanges(before, game.engine().prefs(), out);
    if (rc != 0) err << "truckbay sim: " << failure << "\n";
    return rc;
}

namespace {

nlohmann::json valueJson(const FieldValue& v) {
    switch (v.kind) {
        case FieldValue::Kind::Bool: return v.boolean;
        case FieldValue::Kind::Number: return v.integral ? nlohmann::json((long long)v.number) : nlohmann::json(v.number);
        case FieldValue::Kind::String: return v.text;
        case FieldValue::Kind::Vector: {
            auto a = nlohmann::json::array();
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
            std::string arg = o["argument"].get<std::string>();
            out << "  " << o["name"].get<std::string>() << "(" << (arg == "none" ? "" : arg) << ")\n";
        }
    }
}

int runComponentsCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    bool asJson = false;
    for (const auto& a : args) {
        if (a == "--json") asJson = true;
        else {
            err << "usage: truckbay components [--json]\n";
            return 2;
        }
    }
    Registry registry;
    game::registerAll(registry);
    listComponents(registry, asJson, out);
    return 0;
}

int runCheckCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::string content = contentDir();
    std::vector<std::string> files;
    auto addJsonFilesIn = [&files](const std::string& dir) {
        for (auto& e : fs::recursive_directory_iterator(dir))
            if (e.path().extension() == ".json") files.push_back(e.path().string());
    };
    for (const auto& a : args) {
        if (a.rfind("--", 0) == 0) {
            err << "usage: truckbay check [PATH...]\n";
            return 2;
        }
        if (fs::is_directory(a))
            addJsonFilesIn(a);
        else
            files.push_back(a);
    }
    if (args.empty()) addJsonFilesIn(content);
    std::sort(files.begin(), files.end());
    Registry registry;
    game::registerAll(registry);
    int bad = 0;
    for (const auto& f : files) {
        MemoryPreferenceStore store;
        Engine scratch(store);
        SceneFiles sceneFiles(registry, content);
        std::string problem;
        try {
            sceneFiles.install(scratch);
            // Only files inside the content folder resolve their prefabs and materials; any other
            // file is checked as a scene if it has objects.
            problem = sceneFiles.checkFile(fs::absolute(f).string(), scratch);
        } catch (const std::exception& e) {
            problem = e.what();
        }
        if (problem.empty()) {
            out << "ok      " << f << "\n";
        } else {
            out << "FAILED  " << f << ": " << problem << "\n";
            ++bad;
        }
    }
    out << files.size() - bad << " of " << files.size() << " files sound\n";
    return bad ? 1 : 0;
}

}  // namespace tb
