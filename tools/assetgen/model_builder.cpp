/*
 * Builds a model's lists of materials and nodes, where the index one call returns is the handle
 * for later calls; entries are only appended, so indices stay good.
 */
#include "tools/assetgen/model_builder.h"

#include <stdexcept>

namespace tb::assetgen {

int ModelBuilder::material(MaterialDef m) {
    materials_.push_back(std::move(m));
    return int(materials_.size()) - 1;
}

int ModelBuilder::node(std::string name, int parent, Place place) {
    if (parent >= int(nodes_.size()))
        throw std::logic_error("node " + name + ": no parent " + std::to_string(parent));
    nodes_.push_back({std::move(name), parent, place, {}, {}});
    int index = int(nodes_.size()) - 1;
    if (parent >= 0) nodes_[size_t(parent)].children.push_back(index);
    return index;
}

MeshBuilder& ModelBuilder::mesh(int node, int slot) {
    if (node < 0 || node >= int(nodes_.size())) throw std::logic_error("no node " + std::to_string(node));
    if (slot < 0 || slot >= int(materials_.size()))
        throw std::logic_error("no material " + std::to_string(slot));
    // Use this reference before the next node() call, which may move the stored nodes.
    return nodes_[size_t(node)].meshes[slot];
}

}  // namespace tb::assetgen
