#pragma once
// A model read from a glTF binary file (content/models/NAME.glb): its materials, its mesh parts
// and its tree of named nodes.
//
// How a model meets the scene: a MeshRenderer draws the whole model, or one node with what
// hangs below it. Models do not become scene objects of their own; a prefab that needs a wheel to
// turn or a part to come and go gives it an object of its own that draws that node, and the
// game's components point at those objects as they point at any other. The object stands for
// the node: the node's own placement in the model is not applied (the object's is), its
// children's are. Nodes meant to be placed by a prefab are therefore best made at the model's
// origin, or the prefab repeats the node's place.
//
// Coordinates are the game's: x right, y up, z forward, left-handed, metres. A glTF file is
// right-handed with the model's right along -x, so the reader mirrors x (and turns the triangles
// round to keep them facing out); the generator's writer does the same on the way out, and any
// glTF viewer shows the files the right way round.
#include <string>
#include <vector>

#include "platform/core/assets.h"
#include "platform/core/math.h"
#include "platform/models/mesh.h"

namespace tb::models {

struct ModelMaterial {
    Material look;             // colour, texture name, emission, smoothness, metallic
    bool doubleSided = false;  // seen from both sides (flags, sign boards)
};

// One glTF primitive: triangles in one material.
struct Part {
    MeshData mesh;
    int material = -1;  // index into Model::materials; -1: the renderer's default
    Vec3 centre;        // bounding sphere in the node's frame
    float radius = 0;
};

struct Node {
    std::string name;
    int parent = -1;
    std::vector<int> children;
    Vec3 translation;
    Quat rotation;
    Vec3 scale = Vec3::one();
    std::vector<int> parts;  // indices into Model::parts
};

struct Model {
    std::string name;
    std::vector<ModelMaterial> materials;
    std::vector<Part> parts;
    std::vector<Node> nodes;
    std::vector<int> roots;

    // The first node of that name, or -1.
    int findNode(std::string_view nodeName) const {
        for (size_t i = 0; i < nodes.size(); ++i)
            if (nodes[i].name == nodeName) return int(i);
        return -1;
    }
    size_t vertexCount() const {
        size_t n = 0;
        for (const Part& p : parts) n += p.mesh.vertices.size();
        return n;
    }
    size_t triangleCount() const {
        size_t n = 0;
        for (const Part& p : parts) n += p.mesh.triangleCount();
        return n;
    }
};

}  // namespace tb::models
