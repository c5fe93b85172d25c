/*
 * Reads a binary glTF file into a Model: materials first, then mesh primitives as parts, then the
 * node tree that refers to those parts by index. tinygltf does the parsing with file access and
 * embedded images refused, and the helpers then check each index, range and number they use before
 * copying data out. Positions, normals and node transforms are mirrored in x on the way. A problem
 * ends the whole read with a ModelError that starts with the caller's label, so no partly filled
 * Model is returned.
 */
#include "platform/models/glb_reader.h"

#include <tiny_gltf.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>

namespace tb::models {

namespace {

[[noreturn]] void fail(const std::string& label, const std::string& what) {
    throw ModelError(label + ": " + what);
}

// tinygltf may open the files a glTF names (buffers, images). None is wanted: every file refuses.
bool noFile(const std::string&, void*) { return false; }
std::string samePath(const std::string& path, void*) { return path; }
bool noRead(std::vector<unsigned char>*, std::string* err, const std::string& path, void*) {
    if (err) *err += "not reading " + path;
    return false;
}
bool noWrite(std::string*, const std::string&, const std::vector<unsigned char>&, void*) { return false; }

// Images with a uri never reach this (their files are not read); one inside the file does.
bool refuseEmbeddedImage(tinygltf::Image*, const int, std::string* err, std::string*, int, int,
                         const unsigned char*, int, void*) {
    if (err) *err += "images inside the file are not read; textures are PNG files under textures/\n";
    return false;
}

// tinygltf hands an image inside the file a pointer into its buffer without checking the view's
// range, so such images are turned away before tinygltf sees them.
void refuseEmbeddedImages(const uint8_t* data, size_t size, const std::string& label) {
    // A binary glTF starts with a 12-byte header, then the first chunk's 4-byte length and 4-byte
    // type, so the JSON begins at byte 20. Anything shorter has no JSON to look at and is left for
    // tinygltf to reject.
    if (size < 20) return;
    uint32_t jsonLength = 0;
    std::memcpy(&jsonLength, data + 12, 4);
    // Comparing with size - 20, which the test above keeps from wrapping, avoids adding to a
    // length that came from the file. In a 100-byte file the JSON may take at most 80 bytes.
    if (jsonLength > size - 20) return;  // tinygltf reports the broken header
    // The last argument turns parse exceptions off: bad JSON comes back as a discarded value, and
    // tinygltf gets to report it.
    auto doc = nlohmann::json::parse(data + 20, data + 20 + jsonLength, nullptr, false);
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("images") || !doc["images"].is_array())
        return;
    for (const auto& image : doc["images"])
        if (image.is_object() && image.contains("bufferView"))
            fail(label, "images inside the file are not read; textures are PNG files under textures/");
}

// The bytes of one accessor, checked against its view and buffer.
struct View {
    // Points into the tinygltf model's buffer without owning it, so a View is usable only while
    // that model is alive and unchanged. at() does no range check; callers stay below count.
    const uint8_t* base = nullptr;
    size_t stride = 0, count = 0;
    const uint8_t* at(size_t i) const { return base + i * stride; }
};

// The caller states the exact component and element type it will decode, and a mismatch fails
// instead of being converted. maxCount is tested before the caller sizes its arrays by count,
// which keeps a huge declared count from causing a huge allocation.
View accessorView(const tinygltf::Model& m, int index, int componentType, int type, const std::string& what,
                  const std::string& label, size_t maxCount) {
    if (index < 0 || size_t(index) >= m.accessors.size())
        fail(label, what + ": no accessor " + std::to_string(index));
    const tinygltf::Accessor& a = m.accessors[size_t(index)];
    std::string name = what + " (accessor " + std::to_string(index) + ")";
    if (a.sparse.isSparse) fail(label, name + ": sparse accessors are not read");
    if (a.componentType != componentType || a.type != type) fail(label, name + ": unexpected component type");
    if (a.count > maxCount)
        fail(label, name + ": " + std::to_string(a.count) + " elements, more than the bound");
    if (a.bufferView < 0 || size_t(a.bufferView) >= m.bufferViews.size())
        fail(label, name + ": no buffer view " + std::to_string(a.bufferView));
    const tinygltf::BufferView& v = m.bufferViews[size_t(a.bufferView)];
    if (v.buffer < 0 || size_t(v.buffer) >= m.buffers.size())
        fail(label, name + ": no buffer " + std::to_string(v.buffer));
    const auto& buffer = m.buffers[size_t(v.buffer)].data;
    size_t element = size_t(tinygltf::GetComponentSizeInBytes(uint32_t(componentType))) *
                     size_t(tinygltf::GetNumComponentsInType(uint32_t(type)));
    // A byteStride of 0 means the elements are packed. Otherwise it is the distance between
    // element starts, as in interleaved vertices: a 12-byte position in a 32-byte vertex has
    // stride 32.
    size_t stride = v.byteStride ? v.byteStride : element;
    if (stride < element) fail(label, name + ": stride shorter than an element");
    // Every size is bounded by the buffer before it is multiplied, so nothing below overflows.
    if (v.byteOffset > buffer.size() || v.byteLength > buffer.size() - v.byteOffset)
        fail(label, name + ": buffer view outside its buffer");
    if (a.byteOffset > v.byteLength) fail(label, name + ": accessor outside its buffer view");
    if (a.count > 0) {
        size_t room = v.byteLength - a.byteOffset;
        // The last element needs only its own bytes, not a full stride. With 12-byte elements,
        // stride 32 and room 76, (76 - 12) / 32 = 2, so count - 1 may be at most 2: three elements
        // fit, the last ending at byte 76, and a fourth is refused. Testing element against room
        // first keeps the subtraction from wrapping.
        if (element > room || (a.count - 1) > (room - element) / stride)
            fail(label, name + ": accessor outside its buffer view");
    }
    return {buffer.data() + v.byteOffset + a.byteOffset, stride, a.count};
}

// Copies the bytes because offsets and strides from the file need not leave p aligned for a float.
float readFloat(const uint8_t* p) {
    float f;
    std::memcpy(&f, p, 4);
    return f;
}

Vec3 readVec3(const View& v, size_t i, const std::string& label, const char* what) {
    const uint8_t* p = v.at(i);
    Vec3 out{readFloat(p), readFloat(p + 4), readFloat(p + 8)};
    // One NaN or infinity would spread into the bounds and the computed normals, so it is refused
    // at the source.
    if (!std::isfinite(out.x) || !std::isfinite(out.y) || !std::isfinite(out.z))
        fail(label, std::string(what) + " " + std::to_string(i) + " is not a finite number");
    return out;
}

std::vector<uint32_t> readIndices(const tinygltf::Model& m, int index, size_t vertexCount,
                                  const std::string& label, size_t maxCount) {
    if (index < 0 || size_t(index) >= m.accessors.size())
        fail(label, "no index accessor " + std::to_string(index));
    // glTF allows three index widths, so the type is read from the accessor and then passed back
    // as the expected one. That is why the accessor number is checked before accessorView does it
    // again.
    int type = m.accessors[size_t(index)].componentType;
    if (type != TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE && type != TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT &&
        type != TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT)
        fail(label, "indices (accessor " + std::to_string(index) + "): unexpected component type");
    View v = accessorView(m, index, type, TINYGLTF_TYPE_SCALAR, "indices", label, maxCount);
    std::vector<uint32_t> out(v.count);
    for (size_t i = 0; i < v.count; ++i) {
        const uint8_t* p = v.at(i);
        uint32_t value = 0;
        if (type == TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE)
            value = *p;
        else if (type == TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT) {
            uint16_t s;
            std::memcpy(&s, p, 2);
            value = s;
        } else
            std::memcpy(&value, p, 4);
        // readPrimitive uses these values directly as subscripts into its vertex array; this check
        // is what keeps them in range.
        if (value >= vertexCount) fail(label, "index " + std::to_string(value) + " past the vertices");
        out[i] = value;
    }
    return out;
}

// glTF's right-handed frame to the game's: x mirrored.
Vec3 mirrored(Vec3 v) { return {-v.x, v.y, v.z}; }
// Mirroring x turns a rotation about y or z the other way and leaves one about x alone, hence the
// two changed signs. Positions and rotations must be mirrored together, or child nodes would end
// up in the wrong place.
Quat mirrored(Quat q) { return {q.x, -q.y, -q.z, q.w}; }

// Computes a bounding sphere around the middle of the part's box, which is not always the smallest
// sphere. Vertices at x = -1 and x = 3 on one line give centre 1 and radius 2. A part without
// vertices keeps its default centre and radius.
void bound(Part& part) {
    const auto& vs = part.mesh.vertices;
    if (vs.empty()) return;
    Vec3 lo = vs[0].position, hi = lo;
    for (const Vertex& v : vs) {
        lo = {std::min(lo.x, v.position.x), std::min(lo.y, v.position.y), std::min(lo.z, v.position.z)};
        hi = {std::max(hi.x, v.position.x), std::max(hi.y, v.position.y), std::max(hi.z, v.position.z)};
    }
    part.centre = (lo + hi) * 0.5f;
    float r2 = 0;
    for (const Vertex& v : vs) r2 = std::max(r2, (v.position - part.centre).sqrLength());
    part.radius = std::sqrt(r2);
}

// Turns one primitive into one Part. The vertices and triangles arguments are running totals over
// the whole file: they set how much this primitive may still use and grow only after it has been
// read, so the limits apply to the model and not to each mesh.
Part readPrimitive(const tinygltf::Model& m, const tinygltf::Primitive& p, const std::string& where,
                   const std::string& label, const ModelLimits& limits, size_t& vertices, size_t& triangles) {
    if (p.mode != -1 && p.mode != TINYGLTF_MODE_TRIANGLES) fail(label, where + ": only triangles are read");
    auto attribute = [&](const char* name) {
        auto it = p.attributes.find(name);
        return it == p.attributes.end() ? -1 : it->second;
    };
    if (attribute("POSITION") < 0) fail(label, where + ": no POSITION");
    // Cannot wrap: each earlier primitive was held to the room left at the time, so the total
    // never passes the limit. The triangle count below follows the same rule.
    size_t room = limits.maxVertices - vertices;
    View pos = accessorView(m, attribute("POSITION"), TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC3,
                            where + " POSITION", label, room);
    Part part;
    // -1 means the primitive has no material and is kept as such. Other values index
    // Model::materials, which holds the file's materials in the same order.
    if (p.material >= int(m.materials.size()) || p.material < -1)
        fail(label, where + ": no material " + std::to_string(p.material));
    part.material = p.material;
    auto& out = part.mesh.vertices;
    out.resize(pos.count);
    for (size_t i = 0; i < pos.count; ++i) out[i].position = mirrored(readVec3(pos, i, label, "position"));
    if (attribute("NORMAL") >= 0) {
        View n = accessorView(m, attribute("NORMAL"), TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC3,
                              where + " NORMAL", label, pos.count);
        // Attributes are matched to positions by index, so a shorter array would leave vertices
        // without a value. A longer one has already failed on the count bound.
        if (n.count != pos.count) fail(label, where + ": NORMAL and POSITION differ in count");
        for (size_t i = 0; i < n.count; ++i)
            out[i].normal = mirrored(readVec3(n, i, label, "normal")).normalized();
    }
    if (attribute("TEXCOORD_0") >= 0) {
        View t = accessorView(m, attribute("TEXCOORD_0"), TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC2,
                              where + " TEXCOORD_0", label, pos.count);
        if (t.count != pos.count) fail(label, where + ": TEXCOORD_0 and POSITION differ in count");
        for (size_t i = 0; i < t.count; ++i) {
            out[i].uv = {readFloat(t.at(i)), readFloat(t.at(i) + 4)};
            if (!std::isfinite(out[i].uv.x) || !std::isfinite(out[i].uv.y))
                fail(label, where + ": texture coordinate " + std::to_string(i) + " is not a finite number");
        }
    }
    auto& idx = part.mesh.indices;
    size_t maxIndices = (limits.maxTriangles - triangles) * 3;
    if (p.indices >= 0) {
        idx = readIndices(m, p.indices, pos.count, label, maxIndices);
    } else {
        // Without an index accessor the vertices are taken in order, three to a triangle, so the
        // vertex count is also the index count and must meet the same bound.
        if (pos.count > maxIndices) fail(label, where + ": more triangles than the bound");
        idx.resize(pos.count);
        for (size_t i = 0; i < idx.size(); ++i) idx[i] = uint32_t(i);
    }
    if (idx.size() % 3) fail(label, where + ": the indices are not whole triangles");
    // Mirroring turns the winding round; swapping two corners turns it back to facing out.
    for (size_t i = 0; i + 2 < idx.size(); i += 3) std::swap(idx[i + 1], idx[i + 2]);
    if (attribute("NORMAL") < 0) {
        // Without normals: each vertex takes the sum of the faces it is a corner of.
        for (size_t i = 0; i + 2 < idx.size(); i += 3) {
            Vertex &a = out[idx[i]], &b = out[idx[i + 1]], &c = out[idx[i + 2]];
            // Runs after the mirror and the swap, so the normal faces the way the file meant. The
            // file's corners (0,0,0), (1,0,0), (0,1,0) become (0,0,0), (0,1,0), (-1,0,0), whose
            // cross product is (0,0,1), as before. Its length is twice the face's area, so large
            // faces weigh more in the sum.
            Vec3 n = cross(b.position - a.position, c.position - a.position);
            a.normal += n, b.normal += n, c.normal += n;
        }
        for (Vertex& v : out) v.normal = v.normal.normalized();
    }
    vertices += out.size();
    triangles += idx.size() / 3;
    bound(part);
    return part;
}

// Fills the node's translation, rotation and scale from either form glTF allows. A 16-number
// matrix takes precedence and is split into the three; otherwise each part that is present
// replaces its default.
void readNodeTransform(const tinygltf::Node& n, Node& out, const std::string& where,
                       const std::string& label) {
    auto finite = [&](const std::vector<double>& v) {
        for (double d : v)
            if (!std::isfinite(d)) fail(label, where + ": transform is not finite numbers");
    };
    finite(n.translation), finite(n.rotation), finite(n.scale), finite(n.matrix);
    Vec3 t, s = Vec3::one();
    Quat r;
    if (n.matrix.size() == 16) {
        // Column-major: the columns of the upper 3x3 are the scaled axes.
        const auto& m = n.matrix;
        Vec3 axis[3];
        for (int c = 0; c < 3; ++c)
            axis[c] = {float(m[size_t(c * 4)]), float(m[size_t(c * 4 + 1)]), float(m[size_t(c * 4 + 2)])};
        t = {float(m[12]), float(m[13]), float(m[14])};
        s = {axis[0].length(), axis[1].length(), axis[2].length()};
        // Each axis is divided by its length next, so a column of length zero has to be refused
        // first.
        if (s.x <= 0 || s.y <= 0 || s.z <= 0) fail(label, where + ": matrix without an inverse");
        Vec3 x = axis[0] / s.x, y = axis[1] / s.y, z = axis[2] / s.z;
        // A quaternion cannot hold a mirror. Columns (-2,0,0), (0,1,0), (0,0,1) give scale (2,1,1)
        // and a negative determinant; flipping x makes the scale (-2,1,1) and leaves a plain
        // rotation, here the identity.
        if (dot(cross(x, y), z) < 0) {  // a mirroring matrix: the mirror goes in the scale
            s.x = -s.x;
            x = -x;
        }
        // Rotation matrix to quaternion (Shepperd): rows r0..r2 of R = [x y z].
        float trace = x.x + y.y + z.z;
        // Each branch takes the root for a component that is well away from zero, since the others
        // are divided by it; k is four times that component. The identity has trace 3, so k = 4
        // and w = 1. A half turn about x has trace -1 and goes to the next branch, where k = 4
        // gives x = 1 and w = 0.
        if (trace > 0) {
            float k = std::sqrt(trace + 1) * 2;
            r = {(y.z - z.y) / k, (z.x - x.z) / k, (x.y - y.x) / k, k / 4};
        } else if (x.x > y.y && x.x > z.z) {
            float k = std::sqrt(1 + x.x - y.y - z.z) * 2;
            r = {k / 4, (y.x + x.y) / k, (z.x + x.z) / k, (y.z - z.y) / k};
        } else if (y.y > z.z) {
            float k = std::sqrt(1 + y.y - x.x - z.z) * 2;
            r = {(y.x + x.y) / k, k / 4, (z.y + y.z) / k, (z.x - x.z) / k};
        } else {
            float k = std::sqrt(1 + z.z - x.x - y.y) * 2;
            r = {(z.x + x.z) / k, (z.y + y.z) / k, k / 4, (x.y - y.x) / k};
        }
    } else {
        if (n.translation.size() == 3)
            t = {float(n.translation[0]), float(n.translation[1]), float(n.translation[2])};
        if (n.rotation.size() == 4)
            r = Quat{float(n.rotation[0]), float(n.rotation[1]), float(n.rotation[2]), float(n.rotation[3])}
                    .normalized();
        if (n.scale.size() == 3) s = {float(n.scale[0]), float(n.scale[1]), float(n.scale[2])};
    }
    out.translation = mirrored(t);
    out.rotation = mirrored(r);
    // The scale needs no mirroring: it acts along the node's own axes, and flipping x before and
    // after it cancels out.
    out.scale = s;
}

// Appends one material per file entry in file order, because parts refer to them by the file's
// index.
void readMaterials(const tinygltf::Model& m, Model& out, const std::string& label,
                   const ModelLimits& limits) {
    if (m.materials.size() > limits.maxMaterials) fail(label, "more materials than the bound");
    for (size_t i = 0; i < m.materials.size(); ++i) {
        const tinygltf::Material& g = m.materials[i];
        std::string where = "material " + std::to_string(i) + " \"" + g.name + "\"";
        ModelMaterial mat;
        mat.look.name = g.name;
        mat.doubleSided = g.doubleSided;
        const auto& pbr = g.pbrMetallicRoughness;
        // Narrows to float and rejects NaN and infinity, which std::clamp would not remove in the
        // case of NaN.
        auto number = [&](double d) {
            if (!std::isfinite(d)) fail(label, where + ": not a finite number");
            return float(d);
        };
        if (pbr.baseColorFactor.size() == 4)
            mat.look.color = {number(pbr.baseColorFactor[0]), number(pbr.baseColorFactor[1]),
                              number(pbr.baseColorFactor[2]), number(pbr.baseColorFactor[3])};
        if (g.emissiveFactor.size() == 3)
            mat.look.emission = {number(g.emissiveFactor[0]), number(g.emissiveFactor[1]),
                                 number(g.emissiveFactor[2]), 1};
        // Smoothness is the opposite of glTF's roughness: 0.25 rough becomes 0.75 smooth.
        mat.look.smoothness = std::clamp(1.0f - number(pbr.roughnessFactor), 0.0f, 1.0f);
        mat.look.metallic = std::clamp(number(pbr.metallicFactor), 0.0f, 1.0f);
        // The material names a texture, the texture names an image and the image has a uri; each
        // step is an index to check. Only a name taken from the uri is stored, and no image is
        // opened here. A negative index means no texture.
        if (int t = pbr.baseColorTexture.index; t >= 0) {
            if (size_t(t) >= m.textures.size()) fail(label, where + ": no texture " + std::to_string(t));
            int source = m.textures[size_t(t)].source;
            if (source < 0 || size_t(source) >= m.images.size())
                fail(label, where + ": texture without an image");
            if (pbr.baseColorTexture.texCoord != 0) fail(label, where + ": only TEXCOORD_0 is read");
            const std::string& uri = m.images[size_t(source)].uri;
            mat.look.texture = textureNameFromUri(uri);
            if (mat.look.texture.empty())
                fail(label, where + ": image \"" + uri +
                                "\" is not a PNG under textures/ (\"../textures/NAME.png\")");
        }
        out.materials.push_back(std::move(mat));
    }
}

void readNodes(const tinygltf::Model& m, Model& out, const std::string& label, const ModelLimits& limits,
               std::vector<std::vector<int>>& meshParts) {
    if (m.nodes.size() > limits.maxNodes) fail(label, "more nodes than the bound");
    // Sized before the loop because a node may list a child that comes later, whose parent field
    // is then set before its own turn.
    out.nodes.resize(m.nodes.size());
    for (size_t i = 0; i < m.nodes.size(); ++i) {
        const tinygltf::Node& g = m.nodes[i];
        Node& n = out.nodes[i];
        std::string where = "node " + std::to_string(i) + " \"" + g.name + "\"";
        n.name = g.name;
        readNodeTransform(g, n, where, label);
        if (g.mesh >= 0) {
            if (size_t(g.mesh) >= meshParts.size())
                fail(label, where + ": no mesh " + std::to_string(g.mesh));
            // Nodes that share a mesh get the same part indices, so the geometry is stored once
            // however often it is placed.
            n.parts = meshParts[size_t(g.mesh)];
        }
        for (int c : g.children) {
            if (c < 0 || size_t(c) >= m.nodes.size())
                fail(label, where + ": no child node " + std::to_string(c));
            // A parent already set means another node, or this one through a repeated entry,
            // claimed the child before. A node listing itself is refused here too.
            if (out.nodes[size_t(c)].parent >= 0 || size_t(c) == i)
                fail(label, where + ": node " + std::to_string(c) + " has two parents");
            out.nodes[size_t(c)].parent = int(i);
            n.children.push_back(c);
        }
    }
    // One parent each still allows a ring of nodes with no root: walk up from every node.
    for (size_t i = 0; i < out.nodes.size(); ++i) {
        // A walk without a cycle passes fewer parents than there are nodes. With nodes 0 and 1 as
        // each other's parent, the third step exceeds 2 and fails.
        size_t steps = 0;
        for (int at = out.nodes[i].parent; at >= 0; at = out.nodes[size_t(at)].parent)
            if (++steps > out.nodes.size()) fail(label, "the nodes form a cycle");
    }
    std::vector<int> sceneRoots;
    // A file without a default scene uses its first. If that scene does not exist, each node
    // without a parent becomes a root.
    int scene = m.defaultScene >= 0 ? m.defaultScene : 0;
    if (size_t(scene) < m.scenes.size()) {
        for (int r : m.scenes[size_t(scene)].nodes) {
            if (r < 0 || size_t(r) >= out.nodes.size())
                fail(label, "the scene names no node " + std::to_string(r));
            if (out.nodes[size_t(r)].parent >= 0)
                fail(label, "the scene's node " + std::to_string(r) + " has a parent");
            sceneRoots.push_back(r);
        }
    } else {
        for (size_t i = 0; i < out.nodes.size(); ++i)
            if (out.nodes[i].parent < 0) sceneRoots.push_back(int(i));
    }
    out.roots = std::move(sceneRoots);
}

}  // namespace

// Allows only letters, digits, underscore and hyphen, up to 128 characters. With no dot or slash,
// a name cannot point into another folder when it becomes part of a path.
bool isAssetName(const std::string& name) {
    if (name.empty() || name.size() > 128) return false;
    // The cast matters because isalnum is undefined for negative values, which a plain char above
    // 127 can be.
    for (char c : name)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-')) return false;
    return true;
}

// "../textures/red.png" has a 12-character prefix and a 4-character suffix, leaving "red". A
// subfolder such as "../textures/a/b.png" leaves "a/b", which isAssetName refuses. An empty result
// means the uri is not acceptable.
std::string textureNameFromUri(const std::string& uri) {
    const std::string prefix = "../textures/", suffix = ".png";
    // The length is tested first, so prefix and suffix cannot overlap and at least one character
    // is left for the name.
    if (uri.size() <= prefix.size() + suffix.size() || uri.compare(0, prefix.size(), prefix) != 0 ||
        uri.compare(uri.size() - suffix.size(), suffix.size(), suffix) != 0)
        return "";
    std::string name = uri.substr(prefix.size(), uri.size() - prefix.size() - suffix.size());
    return isAssetName(name) ? name : "";
}

std::shared_ptr<Model> readGlb(const uint8_t* data, size_t size, const std::string& label,
                               const ModelLimits& limits) {
    if (size > limits.maxFileBytes)
        fail(label, "file too large (" + std::to_string(size) + " bytes, limit " +
                        std::to_string(limits.maxFileBytes) + ")");
    // The length test comes first so that the comparison does not read past a short buffer.
    if (size < 12 || std::memcmp(data, "glTF", 4) != 0) fail(label, "not a glTF binary file (wrong magic)");
    refuseEmbeddedImages(data, size, label);

    tinygltf::TinyGLTF loader;
    // Must be set before loading, as tinygltf resolves buffers and images while it parses.
    loader.SetFsCallbacks({noFile, samePath, noRead, noWrite, nullptr});
    loader.SetImageLoader(refuseEmbeddedImage, nullptr);
    tinygltf::Model g;
    std::string err, warn;
    bool ok = false;
    // Exceptions from the parser join its ordinary failures, so the caller sees a ModelError for
    // both.
    try {
        ok = loader.LoadBinaryFromMemory(&g, &err, &warn, data, static_cast<unsigned int>(size), "");
    } catch (const std::exception& e) {
        err = e.what();
    }
    if (!ok) {
        while (!err.empty() && (err.back() == '\n' || err.back() == ' ')) err.pop_back();
        fail(label, "unreadable glTF: " + (err.empty() ? std::string("no reason given") : err));
    }

    auto model = std::make_shared<Model>();
    readMaterials(g, *model, label, limits);
    size_t vertices = 0, triangles = 0;
    std::vector<std::vector<int>> meshParts(g.meshes.size());
    for (size_t i = 0; i < g.meshes.size(); ++i)
        for (size_t j = 0; j < g.meshes[i].primitives.size(); ++j) {
            std::string where =
                "mesh " + std::to_string(i) + " \"" + g.meshes[i].name + "\" primitive " + std::to_string(j);
            // Records the index the part is about to get, so it has to come before the push_back.
            // readNodes needs the finished table, which is why nodes are read last.
            meshParts[i].push_back(int(model->parts.size()));
            model->parts.push_back(
                readPrimitive(g, g.meshes[i].primitives[j], where, label, limits, vertices, triangles));
        }
    readNodes(g, *model, label, limits, meshParts);
    return model;
}

std::shared_ptr<Model> readGlbFile(const std::string& path, const std::string& label,
                                   const ModelLimits& limits) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) fail(label, "cannot read the file");
    // The file was opened at its end, so the position is its size. It is checked before memory is
    // taken for it, and readGlb checks again for callers that pass bytes directly.
    auto size = size_t(in.tellg());
    if (size > limits.maxFileBytes)
        fail(label, "file too large (" + std::to_string(size) + " bytes, limit " +
                        std::to_string(limits.maxFileBytes) + ")");
    std::vector<uint8_t> bytes(size);
    in.seekg(0);
    // A short read also fails, so a file that shrank after it was measured is not parsed with zero
    // bytes at its end.
    if (!in.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(size)))
        fail(label, "cannot read the file");
    auto model = readGlb(bytes.data(), bytes.size(), label, limits);
    return model;
}

}  // namespace tb::models
