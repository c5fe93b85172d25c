/*
 * Sets up one running game and takes it down again. The constructor picks a save store, makes the
 * engine on top of it, moves the early log lines over, reads this machine's settings, then fills
 * the registry and installs scene files, ads and the recorder. The engine is built on the store,
 * so the store has to come first and go last. Log lines written before the engine exists go
 * through a boot log, which later forwards to the engine's log.
 */
#include "app/game_session.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/content_dir.h"
#include "app/register_all.h"
#include "app/run_recorder.h"
#include "platform/scenes/content_stamp.h"
#include "menus/settings.h"
#include "platform/ads/engine_ads.h"
#include "platform/builtin/ui_system.h"
#include "platform/scenes/json_document.h"
#include "platform/store/data_dir.h"
#include "platform/store/memory_preference_store.h"
#include "platform/store/sqlite_preference_store.h"

namespace tb {

// A key counts only when it has the expected type; otherwise its default stays and nothing is
// logged. Parsing comes before the first key is read, so a broken file changes no setting at all.
// A null `adsCommands` skips the ads key.
AppSettings loadAppSettings(const std::string& dataDir, Log& log, std::string* adsCommands) {
    AppSettings settings;
    std::string path = dataDir + "/settings.json";
    std::ifstream in(path);
    if (!in) return settings;
    try {
        std::stringstream text;
        text << in.rdbuf();
        auto j = parseJson(text.str(), path);
        // A file holding just `[]` parses well enough, so it is thrown out here to reach the same
        // log line as a syntax error.
        if (!j.is_object()) throw std::runtime_error("expects an object");
        if (j.contains("devMode") && j["devMode"].is_boolean()) settings.devMode = j["devMode"].get<bool>();
        if (j.contains("storePagePrefix") && j["storePagePrefix"].is_string())
            settings.storePagePrefix = j["storePagePrefix"].get<std::string>();
        if (j.contains("moreGamesUrl") && j["moreGamesUrl"].is_string()) settings.moreGamesUrl = j["moreGamesUrl"].get<std::string>();
        if (j.contains("applicationId") && j["applicationId"].is_string()) settings.applicationId = j["applicationId"].get<std::string>();
        if (adsCommands && j.contains("ads") && j["ads"].is_string()) *adsCommands = j["ads"].get<std::string>();
    } catch (const std::exception& e) {
        log.error(std::string("settings ignored: ") + e.what());
    }
    return settings;
}

GameSession::GameSession(const SessionOptions& options) {
    std::ostream* logTo = options.logTo;
    // The pointer is copied into the sink, not the options, which may be gone once the constructor
    // returns. The stream itself must outlive the session.
    bootLog_.sink = [logTo](const LogLine& l) {
        if (logTo) *logTo << (l.level == LogLevel::Error ? "[error] " : "") << l.text << "\n";
    };
    std::string dataDir = options.dataDir.empty() ? defaultDataDir() : options.dataDir;
    if (options.memoryStore) {
        store_ = std::make_unique<MemoryPreferenceStore>();
    } else {
        createDataDir(dataDir);
        store_ = std::make_unique<SqlitePreferenceStore>(prefsPath(dataDir), bootLog_);
    }
    engine_ = std::make_unique<Engine>(*store_);
    // Replayed before the engine's own sink is set below, so lines the boot sink has already
    // printed do not go to `logTo` twice.
    Engine* engine = engine_.get();
    // From here on the store's lines go to the game's log like everything else.
    for (const LogLine& l : bootLog_.lines()) engine->log().write(l.level, l.text);
    bootLog_.sink = [engine](const LogLine& l) { engine->log().write(l.level, l.text); };
    engine->log().sink = [logTo](const LogLine& l) {
        if (logTo) *logTo << (l.level == LogLevel::Error ? "[error] " : "") << l.text << std::endl;
    };
    std::string adsCommands;
    // A save of no folder reads no machine settings either: a proof is the same on every machine.
    if (!options.memoryStore || !options.dataDir.empty())
        engine->app().settings = loadAppSettings(dataDir, engine->log(), &adsCommands);
    // The option can only switch dev mode on: when it is false, a true from settings.json stays.
    if (options.devMode) engine->app().settings.devMode = true;
    if (options.seed) engine->random().seed(options.seed);
    if (options.headless) engine->app().launcher = nullptr;  // record, never open a browser
    else engine->app().launcher = launchBrowser;
    game::registerAll(registry_);
    files_ = std::make_unique<SceneFiles>(registry_, contentDir());
    for (const auto& dir : options.contentDirs) files_->addContentDir(dir);
    files_->install(*engine);
    engine->service<UiSystem>();  // pointer events reach widgets from the first frame
    installAds(*engine, adsCommands);
    if (!options.memoryStore) engine->app().dataDir = dataDir;
    if (options.record && !options.memoryStore)
        engine->service<RunRecorder>().enable(dataDir, TB_VERSION, contentStamp(files_->contentDir()));
    game::applySavedSettings(*engine);
}

GameSession::~GameSession() {
    // An orderly end: what the game wrote reaches the disk before the engine goes.
    if (store_) store_->flush();
    // Reset by hand, because the registry and the scene files are declared after the engine and
    // would otherwise be destroyed before it.
    engine_.reset();
}

// The returned function holds a bare engine pointer, so it must not be called after the session
// has ended.
std::function<bool(const std::string&, std::string&)> GameSession::adsCommand() {
    Engine* engine = engine_.get();
    return [engine](const std::string& command, std::string& error) { return runAdsCommand(*engine, command, error); };
}

}  // namespace tb
