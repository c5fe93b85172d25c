/*
 * Builds a well-formed model in two halves, a JSON document and a binary buffer, both open for a
 * test to alter before bytes() joins them into one file. The constructor describes the buffer in
 * the JSON by fixed offsets and lengths, so the two must be changed together. Nothing compares
 * them, which is what lets a test spoil one half on purpose. The lengths in the file and chunk
 * headers are worked out afresh on each call and stay right after an edit.
 */
#pragma once
// A small glTF binary file made by hand, laid out as the format says, for the reader's tests:
// one triangle in glTF's own right-handed frame (+x the model's left) facing +z, under a node
// "Body" with a child "Wheel" that is moved and turned, and one textured material.
#include <cstring>
#include <nlohmann/json.hpp>
#include <vector>

namespace tbtest {

struct GltfFixture {
    nlohmann::json doc;
    // Positions take bytes 0 to 35, normals 36 to 71, texture coordinates 72 to 95 and indices 96
    // to 101, with two bytes of padding to make 104. Tests that call put() count on these offsets.
    std::vector<uint8_t> bin;

    GltfFixture() {
        const float pos[] = {0, 0, 0, 1, 0, 0, 0, 1, 0};
        const float nor[] = {0, 0, 1, 0, 0, 1, 0, 0, 1};
        const float uv[] = {0, 0, 1, 0, 0, 1};
        const uint16_t idx[] = {0, 1, 2, 0};  // three indices and two bytes of padding
        append(pos, sizeof pos);
        append(nor, sizeof nor);
        append(uv, sizeof uv);
        append(idx, sizeof idx);
        doc = {
            {"asset", {{"version", "2.0"}}},
            {"scene", 0},
            {"scenes", {{{"nodes", {0}}}}},
            {"nodes",
             {{{"name", "Body"}, {"mesh", 0}, {"children", {1}}},
              {{"name", "Wheel"},
               {"mesh", 0},
               {"translation", {1.0, 0.5, 2.0}},
               {"rotation", {0, 0.70710678, 0, 0.70710678}}}}},
            {"meshes",
             {{{"primitives",
                {{{"attributes", {{"POSITION", 0}, {"NORMAL", 1}, {"TEXCOORD_0", 2}}},
                  {"indices", 3},
                  {"material", 0}}}}}}},
            {"materials",
             {{{"name", "Paint"},
               {"pbrMetallicRoughness",
                {{"baseColorFactor", {0.5, 0.25, 1.0, 1.0}},
                 {"roughnessFactor", 0.25},
                 {"metallicFactor", 0.0},
                 {"baseColorTexture", {{"index", 0}}}}},
               {"emissiveFactor", {0.1, 0.2, 0.3}},
               {"doubleSided", true}}}},
            {"textures", {{{"source", 0}}}},
            {"images", {{{"uri", "../textures/asphalt.png"}}}},
            {"accessors",
             {{{"bufferView", 0}, {"componentType", 5126}, {"count", 3}, {"type", "VEC3"}},
              {{"bufferView", 1}, {"componentType", 5126}, {"count", 3}, {"type", "VEC3"}},
              {{"bufferView", 2}, {"componentType", 5126}, {"count", 3}, {"type", "VEC2"}},
              {{"bufferView", 3}, {"componentType", 5123}, {"count", 3}, {"type", "SCALAR"}}}},
            {"bufferViews",
             {{{"buffer", 0}, {"byteOffset", 0}, {"byteLength", 36}},
              {{"buffer", 0}, {"byteOffset", 36}, {"byteLength", 36}},
              {{"buffer", 0}, {"byteOffset", 72}, {"byteLength", 24}},
              {{"buffer", 0}, {"byteOffset", 96}, {"byteLength", 6}}}},
            {"buffers", {{{"byteLength", 104}}}},
        };
    }

    void append(const void* data, size_t size) {
        auto* p = static_cast<const uint8_t*>(data);
        bin.insert(bin.end(), p, p + size);
    }
    // Overwrites bytes in place and never grows the buffer: offset plus the value's size must stay
    // within bin. Copying bytes also avoids any demand on the offset's alignment.
    template <class T>
    void put(size_t offset, T value) {
        std::memcpy(bin.data() + offset, &value, sizeof value);
    }

    std::vector<uint8_t> bytes() const {
        // The JSON chunk must fill a multiple of four bytes, and trailing spaces do that without
        // changing its meaning. bin gets no such padding here, so its own size has to stay a
        // multiple of four.
        std::string text = doc.dump();
        while (text.size() % 4) text.push_back(' ');
        std::vector<uint8_t> out;
        // Writes the lowest byte first, as the format asks, whatever the machine's own order: 104
        // becomes 68 00 00 00 in hex.
        auto u32 = [&](uint32_t v) {
            for (int i = 0; i < 4; ++i) out.push_back(uint8_t(v >> (8 * i)));
        };
        u32(0x46546C67);
        u32(2);
        // The whole file's length: 12 bytes of header, then 8 bytes of length and type in front of
        // each of the two chunks.
        u32(uint32_t(12 + 8 + text.size() + 8 + bin.size()));
        u32(uint32_t(text.size()));
        u32(0x4E4F534A);
        out.insert(out.end(), text.begin(), text.end());
        u32(uint32_t(bin.size()));
        u32(0x004E4942);
        out.insert(out.end(), bin.begin(), bin.end());
        return out;
    }
};

}  // namespace tbtest
