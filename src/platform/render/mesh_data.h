#pragma once
// Vertex data of the four primitive shapes. Each fits a 1 m box centred on its origin, so that
// an object's scale is its size in metres: a 1 m cube, a sphere 1 m across, a cylinder 1 m
// across and 1 m tall along y, a 1 x 1 m plane facing up. Their textures are laid on in world
// metres by the renderer, so they carry no texture coordinates.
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
// A full-screen triangle pair in clip space, for the post-process passes.
MeshData makeScreenQuad();

}  // namespace tb::render
