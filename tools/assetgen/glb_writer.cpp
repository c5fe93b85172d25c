/*
 * Turns a ModelBuilder into the bytes of one binary glTF file: a header, a JSON chunk and a binary
 * chunk. Materials are converted first, then the nodes in order, each mesh appending its vertex
 * and index data to a shared buffer while the JSON collects views and accessors that point into it
 * by index. Because these links are array positions, materials and nodes must keep the model's
 * order. Positions, normals, translations and rotations are mirrored in x on the way, and numbers
 * are rounded to fixed grids.
 */
#include "tools/assetgen/glb_writer.h"

#include <array>
#include <cmath>
#include <cstring>
#include <map>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace tb::assetgen {

namespace {

using json = nlohmann::json;

// glTF stores these as the raw OpenGL enum numbers.
constexpr int kFloat = 5126, kUnsignedShort = 5123, kUnsignedInt = 5125;
constexpr int kArrayBuffer = 34962, kElementArrayBuffer = 34963;

// Rounds to the nearest 1/grid. A float 0.8 widened to double would print as 0.800000011920929;
// with a grid of 1e4 it becomes 0.8.
double snapD(double v, double grid) {
    double r = std::round(v * grid) / grid;
    return r == 0 ? 0.0 : r;  // no "-0" in the file
}

// The binary chunk and its list of views grow together, so a view's index is its place in that
// list.
class Bin {
public:
    std::vector<uint8_t> bytes;
    json views = json::array();

    // Appends a view of `data`, aligned to 4 bytes; returns its index.
    int view(const void* data, size_t size, int target) {
        while (bytes.size() % 4) bytes.push_back(0);
        // Taken after the padding: if 6 bytes are already stored, the next view starts at 8. The
        // padding belongs to no view's length.
        size_t offset = bytes.size();
        auto* p = static_cast<const uint8_t*>(data);
        bytes.insert(bytes.end(), p, p + size);
        views.push_back({{"buffer", 0}, {"byteOffset", offset}, {"byteLength", size}, {"target", target}});
        return int(views.size()) - 1;
    }
};

// Appends one mesh to the buffer and returns its glTF primitive. Indices in the mesh must be valid
// for its vertices, as they are looked up unchecked.
json primitive(const MeshData& mesh, int material, Bin& bin, json& accessors) {
    if (mesh.vertices.empty()) throw std::runtime_error("an empty mesh");
    // Snapped to the grid, mirrored (glTF's +x is the model's left), and each distinct vertex
    // kept once: the builders emit a vertex per corner of every triangle.
    std::map<std::array<int32_t, 8>, uint32_t> seen;
    // From an input vertex to the place of its merged copy in the output.
    std::vector<uint32_t> remap(mesh.vertices.size());
    std::vector<float> pos, nor, uv;
    float lo[3] = {1e30f, 1e30f, 1e30f}, hi[3] = {-1e30f, -1e30f, -1e30f};
    for (size_t i = 0; i < mesh.vertices.size(); ++i) {
        const Vertex& v = mesh.vertices[i];
        // Integer keys compare exactly and have no negative zero, so near-equal corners merge when
        // they round to the same step. The steps are powers of two: x = 0.1 gives -819, stored as
        // -819/8192 = -0.09997559. A corner with a different normal or uv stays separate, which
        // keeps hard edges and texture breaks.
        std::array<int32_t, 8> key = {
            int32_t(std::lround(-v.position.x * 8192)), int32_t(std::lround(v.position.y * 8192)),
            int32_t(std::lround(v.position.z * 8192)),  int32_t(std::lround(-v.normal.x * 16384)),
            int32_t(std::lround(v.normal.y * 16384)),   int32_t(std::lround(v.normal.z * 16384)),
            int32_t(std::lround(v.uv.x * 16384)),       int32_t(std::lround(v.uv.y * 16384))};
        // The index offered is the next free one, counted before this vertex is pushed. For a
        // known key, emplace changes nothing and returns the earlier index.
        auto [it, fresh] = seen.emplace(key, uint32_t(pos.size() / 3));
        remap[i] = it->second;
        if (!fresh) continue;
        for (int k = 0; k < 3; ++k) {
            pos.push_back(float(key[size_t(k)]) / 8192.0f);
            // Bounds come from the stored value, after mirroring and snapping, so the accessor's
            // min and max match the buffer exactly. glTF requires them for positions.
            lo[k] = std::min(lo[k], pos.back());
            hi[k] = std::max(hi[k], pos.back());
        }
        for (int k = 3; k < 6; ++k) nor.push_back(float(key[size_t(k)]) / 16384.0f);
        for (int k = 6; k < 8; ++k) uv.push_back(float(key[size_t(k)]) / 16384.0f);
    }
    size_t n = pos.size() / 3;
    auto addAccessor = [&](int view, int componentType, size_t count, const char* type) {
        accessors.push_back(
            {{"bufferView", view}, {"componentType", componentType}, {"count", count}, {"type", type}});
        return int(accessors.size()) - 1;
    };
    json attributes;
    int position = addAccessor(bin.view(pos.data(), pos.size() * 4, kArrayBuffer), kFloat, n, "VEC3");
    accessors[size_t(position)]["min"] = {lo[0], lo[1], lo[2]};
    accessors[size_t(position)]["max"] = {hi[0], hi[1], hi[2]};
    attributes["POSITION"] = position;
    attributes["NORMAL"] = addAccessor(bin.view(nor.data(), nor.size() * 4, kArrayBuffer), kFloat, n, "VEC3");
    attributes["TEXCOORD_0"] =
        addAccessor(bin.view(uv.data(), uv.size() * 4, kArrayBuffer), kFloat, n, "VEC2");
    // The mirror turns the winding round: two corners swap to keep the faces facing out.
    std::vector<uint32_t> idx;
    idx.reserve(mesh.indices.size());
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        uint32_t a = remap[mesh.indices[i]], b = remap[mesh.indices[i + 2]], c = remap[mesh.indices[i + 1]];
        // Snapping can merge corners of a sliver triangle; with two equal indices it has no area
        // and is dropped.
        if (a != b && b != c && a != c) idx.insert(idx.end(), {a, b, c});
    }
    int indices;
    // With 65535 vertices the highest index is 65534. The 16-bit value 65535 itself must stay
    // unused, as glTF reserves it for primitive restart.
    if (n <= 65535) {
        std::vector<uint16_t> small(idx.begin(), idx.end());
        indices = addAccessor(bin.view(small.data(), small.size() * 2, kElementArrayBuffer), kUnsignedShort,
                              small.size(), "SCALAR");
    } else {
        indices = addAccessor(bin.view(idx.data(), idx.size() * 4, kElementArrayBuffer), kUnsignedInt,
                              idx.size(), "SCALAR");
    }
    // Mode 4 is a plain triangle list.
    return {{"attributes", attributes}, {"indices", indices}, {"material", material}, {"mode", 4}};
}

// The texture and image lists are shared by the whole model, so two materials with the same
// texture name point at one entry.
json materialJson(const MaterialDef& m, json& textures, json& images) {
    json pbr = {
        {"baseColorFactor",
         {snapD(m.color.r, 1e4), snapD(m.color.g, 1e4), snapD(m.color.b, 1e4), snapD(m.color.a, 1e4)}},
        {"metallicFactor", snapD(m.metallic, 1e4)},
        {"roughnessFactor", snapD(m.roughness, 1e4)}};
    if (!m.texture.empty()) {
        // Relative to the model file, so models/ and textures/ must stay side by side.
        std::string uri = "../textures/" + m.texture + ".png";
        int image = -1;
        for (size_t i = 0; i < images.size(); ++i)
            if (images[i]["uri"] == uri) image = int(i);
        if (image < 0) {
            images.push_back({{"uri", uri}});
            textures.push_back({{"source", images.size() - 1}, {"sampler", 0}});
            image = int(images.size()) - 1;
        }
        // One texture per image, in the same order.
        pbr["baseColorTexture"] = {{"index", image}};
    }
    json out = {{"name", m.name}, {"pbrMetallicRoughness", pbr}};
    // Black is glTF's default emission, so it is left out.
    if (m.emission.x > 0 || m.emission.y > 0 || m.emission.z > 0)
        out["emissiveFactor"] = {snapD(m.emission.x, 1e4), snapD(m.emission.y, 1e4),
                                 snapD(m.emission.z, 1e4)};
    if (m.doubleSided) out["doubleSided"] = true;
    return out;
}

// GLB is little-endian; shifting gives that order on any host, so 2 becomes 02 00 00 00.
void putU32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(uint8_t(v >> (8 * i)));
}

}  // namespace

// Throws if the model has no nodes. The same model must give the same bytes, which the tests
// check.
std::vector<uint8_t> writeGlb(const ModelBuilder& model) {
    if (model.nodes().empty()) throw std::runtime_error("a model without nodes");
    Bin bin;
    json accessors = json::array(), meshes = json::array(), nodes = json::array(), roots = json::array();
    json materials = json::array(), textures = json::array(), images = json::array();
    // Written in the model's order because primitives use the material slot directly as an index
    // here.
    for (const MaterialDef& m : model.materials()) materials.push_back(materialJson(m, textures, images));
    for (size_t i = 0; i < model.nodes().size(); ++i) {
        const NodeDef& n = model.nodes()[i];
        json node = {{"name", n.name}};
        const Place& p = n.place;
        if (p.at != Vec3{})
            node["translation"] = {snapD(-p.at.x, 1e6), snapD(p.at.y, 1e6), snapD(p.at.z, 1e6)};
        // Mirroring x keeps the turn about x and reverses those about y and z. A 30 degree turn
        // about y, with y = 0.2588 and w = 0.9659, is written with y = -0.2588. Scale needs no
        // change of sign.
        Quat r = p.turn.normalized();
        if (r != Quat{})
            node["rotation"] = {snapD(r.x, 1e7), snapD(-r.y, 1e7), snapD(-r.z, 1e7), snapD(r.w, 1e7)};
        if (p.size != Vec3::one())
            node["scale"] = {snapD(p.size.x, 1e6), snapD(p.size.y, 1e6), snapD(p.size.z, 1e6)};
        if (!n.children.empty()) node["children"] = n.children;
        json prims = json::array();
        for (const auto& [slot, builder] : n.meshes)
            if (!builder.mesh.vertices.empty())
                prims.push_back(primitive(builder.mesh, slot, bin, accessors));
        // A node with nothing to draw gets no mesh but keeps its name and place, so it can serve
        // as a slot.
        if (!prims.empty()) {
            meshes.push_back({{"name", n.name}, {"primitives", prims}});
            node["mesh"] = meshes.size() - 1;
        }
        nodes.push_back(node);
        if (n.parent < 0) roots.push_back(i);
    }
    while (bin.bytes.size() % 4) bin.bytes.push_back(0);
    // The buffer is padded before this point because its final length is recorded in the JSON.
    json doc = {{"asset", {{"version", "2.0"}, {"generator", "truckbay assetgen"}}},
                {"scene", 0},
                {"scenes", {{{"nodes", roots}}}},
                {"nodes", nodes},
                {"meshes", meshes},
                {"materials", materials},
                {"accessors", accessors},
                {"bufferViews", bin.views},
                {"buffers", {{{"byteLength", bin.bytes.size()}}}}};
    // The one sampler is the index 0 that materialJson gives each texture.
    if (!images.empty()) {
        doc["images"] = images;
        doc["textures"] = textures;
        // Linear, trilinear mipmaps, repeating.
        doc["samplers"] = {{{"magFilter", 9729}, {"minFilter", 9987}, {"wrapS", 10497}, {"wrapT", 10497}}};
    }
    // The JSON chunk is padded with spaces, which a parser ignores, to the 4-byte boundary GLB
    // demands.
    std::string text = doc.dump();
    while (text.size() % 4) text.push_back(' ');
    std::vector<uint8_t> out;
    putU32(out, 0x46546C67);  // "glTF"
    putU32(out, 2);
    // The whole file: a 12-byte header, then 8 bytes of length and type before each chunk. With
    // 400 bytes of text and 1000 of data that is 1428.
    putU32(out, uint32_t(12 + 8 + text.size() + 8 + bin.bytes.size()));
    putU32(out, uint32_t(text.size()));
    putU32(out, 0x4E4F534A);  // "JSON"
    out.insert(out.end(), text.begin(), text.end());
    putU32(out, uint32_t(bin.bytes.size()));
    putU32(out, 0x004E4942);  // "BIN"
    out.insert(out.end(), bin.bytes.begin(), bin.bytes.end());
    return out;
}

}  // namespace tb::assetgen
