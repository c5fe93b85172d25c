// truckbay-assetgen: writes the game's models (content/models/*.glb) and textures
// (content/textures/*.png). Everything they show is made here, from code; the files are
// committed, and running the generator again gives the same bytes.
//
//   build/tools/assetgen/truckbay-assetgen --out content          write every file
//   build/tools/assetgen/truckbay-assetgen --out content tyre     only the files named
//   build/tools/assetgen/truckbay-assetgen --check content        compare, write nothing
//   build/tools/assetgen/truckbay-assetgen --list                 what it makes
//
// It is never run by the build. After changing a model or texture, run it with --out content
// and commit the files it wrote; the test tools.assets_reproduce runs --check, which fails when
// a committed file differs from what the code makes now, or when content/models or
// content/textures holds a file the code does not make.
//
// The building blocks, for the models and textures still to come:
//   mesh_builder.h   boxes with bevelled edges, lathes (cones, tyres, rims, posts), cylinders,
//                    extrusions of 2D outlines (barriers, car bodies), decals (plates), each
//                    placed, with texture coordinates in metres
//   model_builder.h  material slots and named nodes, one mesh per node and material
//   glb_writer.h     the glTF binary file
//   painter.h        a canvas, tiling noise, soft shapes, a small font
//   models.cpp       one function per model; textures.cpp one function per texture
//   catalogue.cpp    which function makes which file
//
// Adding a model:
//   1. Write `ModelBuilder makeThing()` in models.cpp (declared in models.h). Make it in metres,
//      standing on y = 0, its front towards +z. List its material slots in the comment above it:
//      scenes name them in that order. Give each part a prefab may move or swap (a wheel, a
//      door, a lamp, a roof rack) a node of its own, named; make such a node at the model's
//      origin, or at the place the prefab's object will stand (a wheel at its hub).
//   2. Add `model("thing", makeThing)` to catalogue.cpp.
//   3. Run --out content, look at it in the game (a MeshRenderer with "model": "thing"),
//      and commit content/models/thing.glb with the code.
// Adding a texture is the same with `models::Image paintThing()` in textures.cpp and
// `texture("thing", paintThing)`. Paint it grey where a material should colour it, at 128
// pixels a metre, and make it tile (painter.h's noise and shapes wrap round the edges).
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>
#include <string>
#include <vector>

#include "tools/assetgen/catalogue.h"

namespace fs = std::filesystem;

namespace {

int usage() {
    std::cerr << "usage: truckbay-assetgen --out CONTENT_DIR [NAME...] | --check CONTENT_DIR | --list\n";
    return 2;
}

bool wanted(const tb::assetgen::Asset& a, const std::vector<std::string>& names) {
    if (names.empty()) return true;
    std::string stem = fs::path(a.path).stem().string();
    for (const auto& n : names)
        if (n == stem || n == a.path) return true;
    return false;
}

std::vector<uint8_t> readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty()) return usage();
    const auto& assets = tb::assetgen::catalogue();
    if (args[0] == "--list") {
        for (const auto& a : assets) std::cout << a.path << "\n";
        return 0;
    }
    if (args.size() < 2 || (args[0] != "--out" && args[0] != "--check")) return usage();
    fs::path dir = args[1];
    std::vector<std::string> names(args.begin() + 2, args.end());
    try {
        if (args[0] == "--out") {
            int written = 0;
            for (const auto& a : assets) {
                if (!wanted(a, names)) continue;
                std::vector<uint8_t> bytes = a.make();
                fs::path p = dir / a.path;
                fs::create_directories(p.parent_path());
                std::ofstream out(p, std::ios::binary | std::ios::trunc);
                out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
                if (!out.flush()) {
                    std::cerr << "truckbay-assetgen: cannot write " << p << "\n";
                    return 1;
                }
                std::cout << "wrote " << a.path << " (" << bytes.size() << " bytes)\n";
                ++written;
            }
            if (written == 0) {
                std::cerr << "truckbay-assetgen: nothing of that name\n";
                return 2;
            }
            return 0;
        }
        int bad = 0, same = 0;
        std::set<std::string> made;
        for (const auto& a : assets) {
            made.insert(a.path);
            fs::path p = dir / a.path;
            if (!fs::exists(p)) {
                std::cout << "MISSING " << a.path << "\n";
                ++bad;
            } else if (readFile(p) != a.make()) {
                std::cout << "DIFFERS " << a.path << "\n";
                ++bad;
            } else {
                ++same;
            }
        }
        for (const char* sub : {"models", "textures"}) {
            std::error_code ec;
            for (const auto& e : fs::directory_iterator(dir / sub, ec)) {
                std::string rel = std::string(sub) + "/" + e.path().filename().string();
                if (!made.count(rel)) {
                    std::cout << "UNMADE  " << rel << " (no code makes it)\n";
                    ++bad;
                }
            }
        }
        std::cout << same << " of " << assets.size() << " files as the code makes them\n";
        return bad ? 1 : 0;
    } catch (const std::exception& e) {
        std::cerr << "truckbay-assetgen: " << e.what() << "\n";
        return 1;
    }
}
