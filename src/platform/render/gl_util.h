#pragma once
// Small owners of OpenGL objects: programs, meshes and frame buffers. They need a current
// OpenGL 3.3 core context (through libepoxy) for everything but construction.
#include <epoxy/gl.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/render/mat4.h"
#include "platform/render/mesh_data.h"

namespace tb::render {

// Colour targets keep light brighter than white (lamps, the sun) for the bloom; packed floats
// take half the memory of half floats, which a software rasteriser pays for in time too.
inline constexpr GLenum kHdrFormat = GL_R11F_G11F_B10F;

class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // Compiles and links; on failure `error` holds the driver's message and the program is empty.
    bool build(const char* name, const char* vertexSource, const char* fragmentSource, std::string& error);
    void use() const { glUseProgram(id_); }
    GLuint id() const { return id_; }

    // Uniform setters look the location up once per name.
    void set(const char* name, int v);
    void set(const char* name, float v);
    void set(const char* name, Vec3 v);
    void set(const char* name, float x, float y);
    void set(const char* name, float x, float y, float z, float w);
    void set(const char* name, const Mat4& m);
    void setNormalMatrix(const char* name, const Mat4& model);
    GLint location(const char* name);

private:
    GLuint id_ = 0;
    std::vector<std::pair<std::string, GLint>> locations_;
};

class GlMesh {
public:
    GlMesh() = default;
    ~GlMesh();
    GlMesh(const GlMesh&) = delete;
    GlMesh& operator=(const GlMesh&) = delete;

    void upload(const MeshData& data);
    void draw() const;
    // Indices [first, first + count) of the mesh, clamped to what it has.
    void drawRange(int first, int count) const;
    int triangles() const { return int(count_ / 3); }

private:
    GLuint vao_ = 0, vbo_ = 0, ebo_ = 0;
    GLsizei count_ = 0;
};

// A frame buffer with an optional colour texture and depth texture, or multisampled render
// buffers when samples > 1 (those are resolved by blitting into a single-sample target).
class GlTarget {
public:
    GlTarget() = default;
    ~GlTarget();
    GlTarget(const GlTarget&) = delete;
    GlTarget& operator=(const GlTarget&) = delete;

    // Rebuilds only when the size, format or sample count changed. False when incomplete.
    bool ensure(int width, int height, GLenum colorFormat, bool depth, int samples = 1,
                bool depthCompare = false);
    void bind() const;
    GLuint fbo() const { return fbo_; }
    GLuint color() const { return color_; }
    GLuint depth() const { return depth_; }
    int width() const { return width_; }
    int height() const { return height_; }
    int samples() const { return samples_; }
    // Gives the memory back (a quality level that no longer needs the target).
    void release();

private:
    GLuint fbo_ = 0, color_ = 0, depth_ = 0;
    int width_ = 0, height_ = 0, samples_ = 0;
    GLenum format_ = 0;
    bool hasDepth_ = false, compare_ = false;
};

}  // namespace tb::render
