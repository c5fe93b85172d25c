#pragma once
// The levels of the career, made from their short descriptions in tools/levelgen/levels.json:
// the layouts of the level scene (content/scenes/Parking.json, its "Levels" object and the
// loader's table) and the level select of the main menu (content/scenes/giris.json, its
// "/Canvas/LevelSelect" object). Everything else in those files is kept by hand.
#include <filesystem>
#include <map>
#include <string>

#include "tools/levelgen/json_splice.h"

namespace tb::levelgen {

struct Source {
    Json description;                   // levels.json
    Json bay, rigBay;                   // the bay of a truck and of a truck with its trailer
    std::map<std::string, Json> layouts;  // hand-made layouts/NAME.json
};

// Reads levels.json, the bays and every layout it names from `dir`. Throws std::runtime_error.
Source readSource(const std::filesystem::path& dir);

// The files the generator writes, as they should be: path under content/ → text. The scenes
// are made from their current text (`current`), of which the generator owns only some objects;
// the drives file is its own.
std::map<std::string, std::string> generate(const Source& source,
                                            const std::map<std::string, std::string>& current);

// The objects whose text generate() replaces, per file.
extern const char* const kParkingScene;  // "scenes/Parking.json"
extern const char* const kMenuScene;     // "scenes/giris.json"
extern const char* const kParkingDrives; // "drives/Parking.json", written whole

}  // namespace tb::levelgen
