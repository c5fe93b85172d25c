// Fuzz target: any bytes given to the model reader end in a model whose every index is inside
// its vertices and whose nodes form a tree, or in the reader's own error naming the file, never
// in another exception or a crash.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/models/glb_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        auto model = tb::models::readGlb(data, size, "fuzz.glb");
        for (const auto& part : model->parts)
            for (uint32_t i : part.mesh.indices)
                if (i >= part.mesh.vertices.size()) std::abort();
        for (const auto& node : model->nodes) {
            for (int p : node.parts)
                if (p < 0 || size_t(p) >= model->parts.size()) std::abort();
            for (int c : node.children)
                if (c < 0 || size_t(c) >= model->nodes.size()) std::abort();
        }
    } catch (const tb::models::ModelError& e) {
        if (std::string(e.what()).rfind("fuzz.glb: ", 0) != 0) std::abort();
    }
    return 0;
}
