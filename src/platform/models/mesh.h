#pragma once
// Triangle meshes as the engine keeps them: the primitive shapes, the parts of loaded models and
// what the asset generator builds all share this vertex. Triangles wind so that
// cross(b - a, c - a) points out of the surface; in the game's left-handed world that is
// clockwise on screen.
#include <cstdint>
#include <vector>

#include "platform/core/math.h"

namespace tb::models {

struct Vertex {
    Vec3 position;
    Vec3 normal;
    Vec2 uv{};  // texture coordinates; the primitive shapes leave them at zero
};

struct MeshData {
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;

    size_t triangleCount() const { return indices.size() / 3; }
};

}  // namespace tb::models
