#pragma once
// A model being made: its materials (the slots a scene can fill with its own materials), its
// tree of named nodes and, on each node, one mesh per material. glb_writer.h writes it out.
//
//   ModelBuilder m;
//   int paint = m.material({.name = "Paint", .color = {0.8f, 0.1f, 0.1f, 1}, .roughness = 0.3f});
//   int cab = m.node("Cab");
//   m.mesh(cab, paint).box({0, 2.3f, 2.7f}, {2.4f, 1.9f, 2.0f}, {.bevel = 0.1f});
//   int wheel = m.node("WheelFL", -1, {.at = {-1.1f, 0.55f, 2.4f}});
#include <map>
#include <string>
#include <vector>

#include "tools/assetgen/mesh_builder.h"

namespace tb::assetgen {

struct MaterialDef {
    std::string name{};
    Color color = Color::white();
    float roughness = 0.6f;
    float metallic = 0;
    Vec3 emission{};        // light of its own (lamps, reflective paint)
    std::string texture{};  // a texture under content/textures/, by name; multiplies the colour
    bool doubleSided = false;
};

struct NodeDef {
    std::string name{};
    int parent = -1;
    Place place;                        // relative to the parent (scale, turn, move)
    std::map<int, MeshBuilder> meshes;  // by material slot
    std::vector<int> children;
};

class ModelBuilder {
public:
    // Adds a material slot; returns its index, which is the slot's place in a scene's
    // MeshRenderer "materials" list.
    int material(MaterialDef m);
    // Adds a node; returns its index.
    int node(std::string name, int parent = -1, Place place = {});
    // The mesh of `node` in material `slot`, made on first use.
    MeshBuilder& mesh(int node, int slot);

    const std::vector<MaterialDef>& materials() const { return materials_; }
    const std::vector<NodeDef>& nodes() const { return nodes_; }

private:
    std::vector<MaterialDef> materials_;
    std::vector<NodeDef> nodes_;
};

}  // namespace tb::assetgen
