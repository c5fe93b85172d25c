/*
 * Wraps OpenGL programs, meshes and render targets in objects that own their GL names and free
 * them on destruction. A program is built from two sources and then takes uniforms by name; a mesh
 * is uploaded and then drawn; a target is brought to the wanted size and format with ensure and
 * then bound. Program and mesh are tied together by fixed attribute slots: 0 for position, 1 for
 * normal, 2 for texture coordinates. A GL context must be current for all of this, the destructors
 * included.
 */
#include "platform/render/gl_util.h"

#include <algorithm>
#include <cstddef>

namespace tb::render {

namespace {

// Returns 0 on failure with the driver's log in error; the failed shader is already deleted then,
// so the caller has nothing to free.
GLuint compile(GLenum type, const char* source, std::string& error) {
    GLuint s = glCreateShader(type);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        // The zeroed buffer and the size reduced by one keep the text terminated.
        char log[2048] = {};
        glGetShaderInfoLog(s, sizeof log - 1, nullptr, log);
        error = log;
        glDeleteShader(s);
        return 0;
    }
    return s;
}

}  // namespace

GlProgram::~GlProgram() {
    if (id_) glDeleteProgram(id_);
}

// The new program is made completely before the old one is touched, so a failed build leaves the
// previous program and its locations in use.
bool GlProgram::build(const char* name, const char* vertexSource, const char* fragmentSource,
                      std::string& error) {
    GLuint vs = compile(GL_VERTEX_SHADER, vertexSource, error);
    if (!vs) {
        error = std::string(name) + " vertex shader: " + error;
        return false;
    }
    GLuint fs = compile(GL_FRAGMENT_SHADER, fragmentSource, error);
    if (!fs) {
        glDeleteShader(vs);
        error = std::string(name) + " fragment shader: " + error;
        return false;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    // Slot bindings take effect only at linking, so they must come before glLinkProgram. The
    // numbers must match those in GlMesh::upload.
    glBindAttribLocation(p, 0, "aPos");
    glBindAttribLocation(p, 1, "aNormal");
    glBindAttribLocation(p, 2, "aUv");
    glLinkProgram(p);
    // The shaders are attached, so GL only marks them here and frees them together with the
    // program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetProgramInfoLog(p, sizeof log - 1, nullptr, log);
        error = std::string(name) + " link: " + log;
        glDeleteProgram(p);
        return false;
    }
    if (id_) glDeleteProgram(id_);
    id_ = p;
    // Locations belong to one linked program and may differ in the next, so the cache is emptied
    // with the swap.
    locations_.clear();
    return true;
}

// Asks GL once per name and then answers from the list. A result of -1 is kept as well; glUniform
// calls ignore it silently, so setting a uniform the shader does not use does nothing.
GLint GlProgram::location(const char* name) {
    for (const auto& [n, loc] : locations_)
        if (n == name) return loc;
    GLint loc = glGetUniformLocation(id_, name);
    locations_.emplace_back(name, loc);
    return loc;
}

// The setters write to whichever program is current in GL, so this one must be in use before they
// are called.
void GlProgram::set(const char* name, int v) { glUniform1i(location(name), v); }
void GlProgram::set(const char* name, float v) { glUniform1f(location(name), v); }
void GlProgram::set(const char* name, Vec3 v) { glUniform3f(location(name), v.x, v.y, v.z); }
void GlProgram::set(const char* name, float x, float y) { glUniform2f(location(name), x, y); }
void GlProgram::set(const char* name, float x, float y, float z, float w) {
    glUniform4f(location(name), x, y, z, w);
}
void GlProgram::set(const char* name, const Mat4& m) {
    // GL_FALSE means no transposition: the matrix data has to be stored column by column.
    glUniformMatrix4fv(location(name), 1, GL_FALSE, m.data());
}

void GlProgram::setNormalMatrix(const char* name, const Mat4& model) {
    // Inverse transpose of the upper 3x3, so that non-uniform scale keeps normals perpendicular.
    Mat4 inv = model.inverse();
    float n[9];
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r) n[c * 3 + r] = inv.at(c, r);
    glUniformMatrix3fv(location(name), 1, GL_FALSE, n);
}

GlMesh::~GlMesh() {
    if (ebo_) glDeleteBuffers(1, &ebo_);
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

// Can be called again to replace the data: the GL names are made once and the buffers are
// refilled.
void GlMesh::upload(const MeshData& data) {
    if (!vao_) {
        glGenVertexArrays(1, &vao_);
        glGenBuffers(1, &vbo_);
        glGenBuffers(1, &ebo_);
    }
    // The vertex array must be bound first, because it records the index buffer binding and the
    // attribute layout set below.
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(data.vertices.size() * sizeof(Vertex)), data.vertices.data(),
                 GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(data.indices.size() * sizeof(uint32_t)),
                 data.indices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, uv)));
    // Unbound so that a later index buffer binding elsewhere does not change this mesh.
    glBindVertexArray(0);
    count_ = GLsizei(data.indices.size());
}

void GlMesh::draw() const {
    glBindVertexArray(vao_);
    glDrawElements(GL_TRIANGLES, count_, GL_UNSIGNED_INT, nullptr);
}

// Draws part of the index list, cut to what exists: with 36 indices, first 30 and count 12 draw
// the last 6. A negative first becomes 0 while the count stays as given.
void GlMesh::drawRange(int first, int count) const {
    first = std::clamp(first, 0, int(count_));
    count = std::clamp(count, 0, int(count_) - first);
    if (count == 0) return;
    glBindVertexArray(vao_);
    // With an index buffer bound, the last argument is an offset in bytes: first 30 gives 120.
    glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(uintptr_t(first) * sizeof(uint32_t)));
}

GlTarget::~GlTarget() { release(); }

void GlTarget::release() {
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
    // samples_ tells whether the attachments are renderbuffers or textures, which need different
    // delete calls. It must still hold the old value here, so ensure calls release before storing
    // the new settings.
    if (samples_ > 1) {
        if (color_) glDeleteRenderbuffers(1, &color_);
        if (depth_) glDeleteRenderbuffers(1, &depth_);
    } else {
        if (color_) glDeleteTextures(1, &color_);
        if (depth_) glDeleteTextures(1, &depth_);
    }
    fbo_ = color_ = depth_ = 0;
    width_ = height_ = samples_ = 0;
}

// Does nothing when size, formats and sample count already match, so it can be called every frame;
// any difference rebuilds the target. Sizes and samples below 1 are raised to 1, as a minimised
// window may ask for 0.
bool GlTarget::ensure(int width, int height, GLenum colorFormat, bool depth, int samples, bool depthCompare) {
    width = std::max(1, width);
    height = std::max(1, height);
    samples = std::max(1, samples);
    if (fbo_ && width == width_ && height == height_ && colorFormat == format_ && depth == hasDepth_ &&
        samples == samples_ && depthCompare == compare_)
        return true;
    release();
    width_ = width, height_ = height, samples_ = samples, format_ = colorFormat, hasDepth_ = depth;
    compare_ = depthCompare;
    glGenFramebuffers(1, &fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    if (samples > 1) {
        // A colour format of 0 asks for a target without colour, for depth alone.
        if (colorFormat) {
            glGenRenderbuffers(1, &color_);
            glBindRenderbuffer(GL_RENDERBUFFER, color_);
            glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, colorFormat, width, height);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
        }
        if (depth) {
            glGenRenderbuffers(1, &depth_);
            glBindRenderbuffer(GL_RENDERBUFFER, depth_);
            glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, width, height);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
        }
    } else {
        if (colorFormat) {
            glGenTextures(1, &color_);
            glBindTexture(GL_TEXTURE_2D, color_);
            // No pixels are passed, but GL still wants a layout that fits the format; this packed
            // one has no alpha.
            GLenum layout = colorFormat == GL_R11F_G11F_B10F ? GL_RGB : GL_RGBA;
            glTexImage2D(GL_TEXTURE_2D, 0, GLint(colorFormat), width, height, 0, layout, GL_FLOAT, nullptr);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
            glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_, 0);
        }
        if (depth) {
            glGenTextures(1, &depth_);
            glBindTexture(GL_TEXTURE_2D, depth_);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, width, height, 0, GL_DEPTH_COMPONENT,
                         GL_FLOAT, nullptr);
            // With comparison on, linear filtering lets the hardware blend comparison results for
            // softer edges; plain depth is read unblended.
            GLint filter = depthCompare ? GL_LINEAR : GL_NEAREST;
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_BORDER);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_BORDER);
            // Reads outside the texture give depth 1, the farthest value, so with comparison on a
            // reference up to 1 passes there.
            float white[4] = {1, 1, 1, 1};
            glTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_BORDER_COLOR, white);
            if (depthCompare) {
                glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
                glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
            }
            glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth_, 0);
        }
    }
    // Without a colour attachment the draw and read buffers must be switched off, or GL may call
    // the framebuffer incomplete.
    if (!colorFormat) {
        glDrawBuffer(GL_NONE);
        glReadBuffer(GL_NONE);
    }
    bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return ok;
}

// Sets the viewport too, since GL does not fit it to the framebuffer; whoever binds another target
// next must set it again.
void GlTarget::bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glViewport(0, 0, width_, height_);
}

}  // namespace tb::render
