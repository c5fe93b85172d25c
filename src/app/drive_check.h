#pragma once
// What `truckbay check` asks of a drive file (content/drives/SCENE.json): it reads, its scene
// exists, every level of the scene has an entry and no entry names a level the scene lacks, and
// every pose of a path stands on the level's ground, clear of its walls and obstacles (the
// truck and the trailer aside), with the level shown as a player would see it.
#include <string>
#include <vector>

namespace tb {

// Empty when sound, else the first problem, naming the file as `shownAs`.
std::string checkDriveFile(const std::string& path, const std::string& shownAs);

// The level scenes (a scene with a ParkingManager) under `contentDir`/scenes that have no drive
// file, as their paths: a level nobody can prove.
std::vector<std::string> levelScenesWithoutDrives(const std::string& contentDir);

}  // namespace tb
