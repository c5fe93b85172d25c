// truckbay-levelgen: writes the career's levels into the level scene and the main menu's level
// select from one short description of each level (tools/levelgen/levels.json), so that the
// layouts, the loader's table and the level select's locks, stars, times, tiles and buttons
// always agree on the number and order of the levels.
//
//   build/tools/levelgen/truckbay-levelgen --out content      write the files
//   build/tools/levelgen/truckbay-levelgen --check content    compare, write nothing
//
// It is never run by the build; the test tools.levels_reproduce runs --check, which fails when
// content/scenes/Parking.json, giris.json or content/drives/Parking.json differs from what the
// description makes.
//
// What it owns: in Parking.json the objects "Levels", "Loader" and "Dorse" (the trailer of the
// hook-up level); in giris.json "/Canvas/LevelSelect". Every other byte of both files is kept
// as it is, so the rest of those scenes is edited by hand as before. It also writes the levels'
// drives, content/drives/Parking.json (the autopilot's way through each level, the format in
// src/game/common/drive.h), from each level's "drive" or, without one, from its layout; a par
// time already in that file stays with its level while the level's way is unchanged.
//
// A level in levels.json:
//   {"name": "Shop row", "place": "street",           depot, street or port: its ground and scenery
//    "spawn": [x, z, yaw], "bay": [x, z, yaw],        where the truck starts and parks (yaw in degrees)
//    "minutes": 2,                                    the clock (3 when not given)
//    "cones": [[x, z]], "barriers": [[x, z, yaw, segments]],
//    "cars": [[x, z, yaw, shape]],                    parked cars, shape 0-3 (saloon, hatch, van, pickup)
//    "route": [[x, z]],                               checkpoints, in order
//    "toll": [x, z, yaw], "fuel": [x, z, yaw], "gift": [x, z],
//    "traffic": [{"path": [[x, z]], "speed": 5, "shape": 1}],  a car driving round the path
//    "rig": true,                                     the bay of a truck with its trailer
//    "night": true,                                   played at night: dark sky, lamps, headlights
//    "layout": "cargo_run",                           hand-made objects from layouts/NAME.json
//    "area": [x0, z0, x1, z1], "camera": [x, height, z],
//    "drive": [{"at": [x, z], "gear": "R", "speed": 2}]}   the autopilot's poses, or a text: why none
// The scenery of the place stays outside the area the level is driven in (its spawn, bay, cars,
// route and services, with a margin, and "area" when given). "$L" in a hand-made layout is the
// layout's own path.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "tools/levelgen/levels.h"

namespace fs = std::filesystem;

namespace {

int usage() {
    std::cerr << "usage: truckbay-levelgen --out CONTENT_DIR | --check CONTENT_DIR [--source DIR]\n";
    return 2;
}

std::string readText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + p.string());
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

int main(int argc, char** argv) {
    std::string mode, content, source = TB_LEVELGEN_SOURCE;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if ((a == "--out" || a == "--check") && i + 1 < argc) {
            mode = a;
            content = argv[++i];
        } else if (a == "--source" && i + 1 < argc) {
            source = argv[++i];
        } else {
            return usage();
        }
    }
    if (mode.empty()) return usage();
    try {
        tb::levelgen::Source src = tb::levelgen::readSource(source);
        std::map<std::string, std::string> current;
        for (const char* f : {tb::levelgen::kParkingScene, tb::levelgen::kMenuScene})
            current[f] = readText(fs::path(content) / f);
        if (fs::exists(fs::path(content) / tb::levelgen::kParkingDrives))
            current[tb::levelgen::kParkingDrives] = readText(fs::path(content) / tb::levelgen::kParkingDrives);
        auto made = tb::levelgen::generate(src, current);
        int stale = 0;
        for (const auto& [file, text] : made) {
            if (current[file] == text) continue;
            if (mode == "--check") {
                std::cerr << "stale: " << (fs::path(content) / file).string()
                          << " differs from what tools/levelgen makes; run truckbay-levelgen --out content\n";
                ++stale;
            } else {
                fs::create_directories((fs::path(content) / file).parent_path());
                std::ofstream(fs::path(content) / file, std::ios::binary) << text;
                std::cout << "wrote " << (fs::path(content) / file).string() << "\n";
            }
        }
        return stale ? 1 : 0;
    } catch (const std::exception& e) {
        std::cerr << "truckbay-levelgen: " << e.what() << "\n";
        return 1;
    }
}
