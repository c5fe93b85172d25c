/*
 * Checks that recorded drives fit their scenes. Each level is loaded in a headless session of its
 * own, and every pose of its drive is tested by casting a ray down onto the level; poses given
 * from the bay are first turned into world positions. The first problem found ends the check and
 * is returned as text, an empty string meaning none. A separate scan lists the level scenes that
 * have no drives file at all.
 */
#include "app/drive_check.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "app/commands.h"
#include "app/content_dir.h"
#include "app/game_session.h"
#include "career/LevelLoader.h"
#include "game/common/drive.h"
#include "level/geciktirpark.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "state/keys.h"

namespace fs = std::filesystem;

namespace tb {

namespace {

// Walks up the parents because the collider that was hit may sit on an untagged child of the truck
// or trailer.
bool partOfTheRig(const GameObject& o) {
    for (const GameObject* g = &o; g; g = g->parent())
        if (g->compareTag("Player") || g->compareTag("Trailer")) return true;
    return false;
}

std::string place(Vec2 at) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "[%g, %g]", double(at.x), double(at.y));
    return buf;
}

// What stands at a pose: empty for open ground, else why the truck cannot stand there.
std::string groundAt(Engine& engine, Vec2 at) {
    auto& physics = engine.service<PhysicsWorld>();
    // The y of a 2D position is the world's z. The first ray runs from height 40 down to -40.
    Vec3 from{at.x, 40, at.y};
    for (int tries = 0; tries < 8; ++tries) {
        RaycastHit hit;
        if (!physics.raycast(from, {0, -1, 0}, 80, hit)) return "off the level's ground";
        GameObject& o = hit.collider->gameObject();
        if (partOfTheRig(o)) {
            // The rig may be standing on the spot, so the ray starts again just below the surface
            // it hit; from the same point it could meet that surface again.
            from = hit.point + Vec3{0, -0.01f, 0};
            continue;
        }
        // A surface up to 0.5 high counts as ground, such as a kerb at 0.2; a wall top at 2 means
        // the pose is inside that object.
        if (hit.point.y > 0.5f) return "inside " + o.path();
        return "";
    }
    return "";
}

}  // namespace

std::string checkDriveFile(const std::string& path, const std::string& shownAs) {
    std::optional<game::SceneDrives> drives;
    try {
        drives = game::parseDrives(readTextFile(path), shownAs);
    } catch (const std::exception& e) {
        return e.what();
    }
    // The file name ties the two together: drives for scene X are in X.json.
    const std::string scene = fs::path(path).stem().string();
    const std::string content = contentDir();
    if (!fs::exists(content + "/scenes/" + scene + ".json"))
        return shownAs + ": there is no scene \"" + scene + "\"";

    SessionOptions options;
    options.headless = true;
    options.memoryStore = true;
    // Starts at 1 so that the first level gets loaded; the loader's own count then replaces it.
    // With four levels the loop runs 0 to 3, and a scene without a loader is checked once.
    int levels = 1;
    for (int level = 0; level < levels; ++level) {
        GameSession game(options);
        Engine& engine = game.engine();
        // The level is chosen through the saved keys, so they must be set before the scene loads.
        // The id counts from 0 and the number from 1.
        state::set(engine.prefs(), state::kTruckLevelId, level);
        state::set(engine.prefs(), state::kTruckLevelNum, level + 1);
        state::set(engine.prefs(), state::kLoaded, 3);  // no reload on entry: one load is enough here
        if (!engine.loadSceneNow(scene)) return shownAs + ": scene \"" + scene + "\" does not load";
        engine.frame(1.0 / 60);
        if (auto* loader = engine.findObjectOfType<game::LevelLoader>(true))
            levels = int(loader->Levels.size());
        // The count is known only after the first load, so drives for levels that do not exist are
        // refused here, once. With four levels, an entry for level 4 fails.
        if (level == 0)
            for (const auto& [n, _] : drives->levels)
                if (n >= levels)
                    return shownAs + ": level " + std::to_string(n) + ": the scene has " +
                           std::to_string(levels) + " levels";
        const game::LevelDrive* drive = drives->find(level);
        if (!drive) return shownAs + ": level " + std::to_string(level) + " has no drive";
        // Stays null when the level has no such direct child, which matters only if a pose is
        // given from the bay.
        GameObject* bay = nullptr;
        if (auto* loader = engine.findObjectOfType<game::LevelLoader>(true))
            if (level < int(loader->Levels.size()) && loader->Levels[size_t(level)])
                for (const auto& child : loader->Levels[size_t(level)]->children())
                    if (child->name() == "Bay") bay = child.get();
        for (size_t i = 0; i < drive->path.size(); ++i) {
            const game::DrivePose& pose = drive->path[i];
            std::string at = shownAs + ": level " + std::to_string(level) + ", pose " +
                             std::to_string(i + 1) + " at " + place(pose.at);
            if (!pose.fromBay) {
                std::string problem = groundAt(engine, pose.at);
                if (!problem.empty()) return at + " is " + problem;
                continue;
            }
            if (!bay) return at + " is from the bay, and the level has no \"Bay\"";
            // A bay that shows later is checked in every place it may show in.
            std::vector<const Transform*> places{&bay->transform()};
            for (auto* mover : engine.findObjectsOfType<game::geciktirpark>(true))
                if (mover->Vehicle.get() == &bay->transform()) {
                    places.clear();
                    for (const auto& p : mover->Spawnyerler)
                        if (p) places.push_back(p.get());
                }
            for (const Transform* where : places) {
                // The pose is an offset in the bay's own axes, so it turns with the bay. For an
                // unturned, unscaled bay at x 10, z 5, a pose of [0, -8] is tested at x 10, z -3.
                Vec3 w = where->transformPoint({pose.at.x, 0, pose.at.y});
                std::string problem = groundAt(engine, {w.x, w.z});
                if (!problem.empty())
                    return at + " from the bay at " + place({where->position().x, where->position().z}) +
                           " is " + problem;
            }
        }
    }
    return "";
}

std::vector<std::string> levelScenesWithoutDrives(const std::string& contentDir) {
    std::vector<std::string> out;
    std::error_code ec;
    // With the error code, a scenes folder that cannot be opened gives an empty list instead of an
    // exception.
    for (auto& e : fs::directory_iterator(fs::path(contentDir) / "scenes", ec)) {
        if (e.path().extension() != ".json") continue;
        std::string text;
        try {
            text = readTextFile(e.path().string());
        } catch (const std::exception&) {
            continue;  // the scene's own check names it
        }
        // A plain search for the quoted name, without parsing, so the name counts wherever it
        // stands in the file.
        if (text.find("\"ParkingManager\"") == std::string::npos) continue;
        if (!fs::exists(game::drivesPath(contentDir, e.path().stem().string())))
            out.push_back(e.path().string());
    }
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace tb
