#pragma once
// Vertex data of the four primitive shapes. Each fits a 1 m box centred on its origin, so that
// an object's scale is its size in metres: a 1 m cube, a sphere 1 m across, a cylinder 1 m
// across and 1 m tall along y, a 1 x 1 m plane facing up. Their textures are laid on in world
// metres by the renderer, so they carry no texture coordinates.
#include <span>

#include "platform/builtin/render_components.h"
#include "platform/core/math.h"
#include "platform/models/mesh.h"

namespace tb::render {

using models::MeshData;
using models::Vertex;

MeshData makeMesh(MeshShape shape);
MeshData makeBox();
MeshData makeSphere(int slices = 24, int stacks = 16);
MeshData makeCylinder(int slices = 24);
MeshData makePlane();
// The directions of the sky: a unit sphere round the origin in rings of equal elevation, from
// straight down to straight overhead. The triangles go ring by ring upwards, `slices` * 6
// indices between two rings, so that the sky above any ring is one run of them.
inline constexpr int kSkySlices = 32;
MeshData makeSkyDome(int slices = kSkySlices);
// The rings' elevations in degrees, from -90 to 90.
std::span<const float> skyDomeRings();
// A full-screen triangle pair in clip space, for the post-process passes.
MeshData makeScreenQuad();

}  // namespace tb::render
