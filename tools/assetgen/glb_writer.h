#pragma once
// Writes a model as a glTF 2.0 binary file. The same model always gives the same bytes: keys in
// a fixed order, numbers rounded to a fixed grid (a tenth of a millimetre for positions) so
// that a last-bit difference in the arithmetic cannot change the file. The game's left-handed
// frame is mirrored into glTF's right-handed one (see platform/models/model.h), and textures
// are named, not embedded: "../textures/NAME.png".
#include <cstdint>
#include <vector>

#include "tools/assetgen/model_builder.h"

namespace tb::assetgen {

// Throws std::runtime_error for a model that cannot be written (no nodes, a mesh too large).
std::vector<uint8_t> writeGlb(const ModelBuilder& model);

}  // namespace tb::assetgen
