#pragma once
// The recipes of the game's sounds; each renders a clip of `length` seconds.
#include <vector>

namespace tb::audio::recipes {

// Driving: engine, horns, brakes, gears, warnings, impacts.
std::vector<float> engineLoop(double length);
std::vector<float> horn(int item, double length);
std::vector<float> airBrake(double length);
std::vector<float> collisionAlarm(double length);
std::vector<float> carAlarm(double length);
std::vector<float> crash(double length);
std::vector<float> gearShift(double length);
std::vector<float> reverseBeep(double length);

// Money, results, the menu and the ambience.
std::vector<float> cash(double length);
std::vector<float> purchase(double length);
std::vector<float> finishJingle(double length);
std::vector<float> failJingle(double length);
std::vector<float> ambient(double length);
std::vector<float> menuMusic(double length);
std::vector<float> click(double length);
std::vector<float> errorBuzz(double length);
std::vector<float> boxOpen(double length);
std::vector<float> blip(double length);

}  // namespace tb::audio::recipes
