#pragma once
// Every file the generator writes, by its path under content/, with the function that makes it.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace tb::assetgen {

struct Asset {
    std::string path;  // "models/traffic_cone.glb", "textures/asphalt.png"
    std::function<std::vector<uint8_t>()> make;
};

const std::vector<Asset>& catalogue();

}  // namespace tb::assetgen
