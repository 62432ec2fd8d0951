// OpenGL backend.
#include "platform/render/GlDevice.h"

#include <epoxy/gl.h>

#include <cstddef>
#include <stdexcept>

namespace Brenso::Render {

namespace {

// Carries out device calls as OpenGL commands on the current context. The constructor sets up one
// vertex array with a vertex and an index buffer, plus the blend state; Draw refills both buffers
// for each call, so draws share the layout but no geometry. Programs are linked with attribute
// slots 0, 1 and 2 fixed to match that layout. Uniform locations are cached per program and depth
// renderbuffers per framebuffer, and the entries go when their owner is destroyed.
GLenum PixelLayout(TextureFormat format) { return format == TextureFormat::RGB24 ? GL_RGB : GL_RGBA; }
GLint InternalFormat(TextureFormat format) { return format == TextureFormat::RGB24 ? GL_RGB8 : GL_RGBA8; }

GLuint CompileStage(GLenum stage, const std::string& source, const std::string& name)
{
    const GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    // With a null length array GL reads the source up to its terminating zero, which c_str()
    // supplies.
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        // The log belongs to the shader object, so it is copied out before the shader is deleted.
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        glDeleteShader(shader);
        throw std::runtime_error("shader " + name + (stage == GL_VERTEX_SHADER ? " (vertex): " : " (fragment): ") +
                                 log);
    }
    return shader;
}

} // namespace

GlDevice::GlDevice(bool embedded) : embedded_(embedded)
{
    glGenVertexArrays(1, &vertexArray_);
    glGenBuffers(1, &vertexBuffer_);
    glGenBuffers(1, &indexBuffer_);
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    // The vertex array stores this binding, so it must be bound first. The attribute pointers
    // below likewise capture whichever buffer is bound to GL_ARRAY_BUFFER.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(GpuVertex), reinterpret_cast<void*>(offsetof(GpuVertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(GpuVertex), reinterpret_cast<void*>(offsetof(GpuVertex, u)));
    glEnableVertexAttribArray(2);
    // GL_TRUE normalises the bytes: 255 reaches the shader as 1.0 and 51 as 0.2.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(GpuVertex),
                          reinterpret_cast<void*>(offsetof(GpuVertex, r)));
    // Rows are tightly packed: three RGB24 pixels take 9 bytes, which GL's default alignment of 4
    // would step over as 12.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // Without a depth test, later draws cover earlier ones, so the order of Draw calls decides
    // what is on top. Without culling, mirrored triangles stay visible.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own source factor of one so that coverage builds up in a target: 0.5 over 0.5
    // leaves 0.5 + 0.5 * 0.5 = 0.75, where GL_SRC_ALPHA would leave 0.5.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

GlDevice::~GlDevice()
{
    glDeleteBuffers(1, &indexBuffer_);
    glDeleteBuffers(1, &vertexBuffer_);
    glDeleteVertexArrays(1, &vertexArray_);
}

GpuHandle GlDevice::CreateTexture(int width, int height, TextureFormat format)
{
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    // Only level 0 exists. GL's default minifying filter expects mipmaps and would make the
    // texture incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // The null pointer reserves storage only; the contents are undefined until an upload or a draw
    // into it.
    glTexImage2D(GL_TEXTURE_2D, 0, InternalFormat(format), width, height, 0, PixelLayout(format), GL_UNSIGNED_BYTE,
                 nullptr);
    return texture;
}

void GlDevice::UploadTexture(GpuHandle texture, int width, int height, TextureFormat format, const std::uint8_t* pixels)
{
    glBindTexture(GL_TEXTURE_2D, texture);
    // This respecifies the whole level, so the size and format may differ from those given at
    // creation.
    glTexImage2D(GL_TEXTURE_2D, 0, InternalFormat(format), width, height, 0, PixelLayout(format), GL_UNSIGNED_BYTE,
                 pixels);
}

void GlDevice::DestroyTexture(GpuHandle texture)
{
    const GLuint name = texture;
    glDeleteTextures(1, &name);
}

GpuHandle GlDevice::CreateRenderTarget(int width, int height, int depthBits, GpuHandle& colour)
{
    colour = CreateTexture(width, height, TextureFormat::RGBA32);
    GLuint framebuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour, 0);
    if (depthBits > 0) {
        GLuint depth = 0;
        glGenRenderbuffers(1, &depth);
        glBindRenderbuffer(GL_RENDERBUFFER, depth);
        // Two depths are on offer: 1 to 16 bits gives 16, anything above gives 24, so a request
        // for 32 also gets 24.
        glRenderbufferStorage(GL_RENDERBUFFER, depthBits > 16 ? GL_DEPTH_COMPONENT24 : GL_DEPTH_COMPONENT16, width,
                              height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
        // Deleting a framebuffer does not delete its renderbuffer, so the name is kept for
        // DestroyRenderTarget.
        depthBuffers_[framebuffer] = depth;
    }
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    // The status is read while the framebuffer is still bound. Afterwards framebuffer 0 is bound,
    // whatever was bound before, so a caller in the middle of drawing must bind its target again.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        throw std::runtime_error("render target incomplete");
    }
    return framebuffer;
}

// Frees the framebuffer and its depth renderbuffer; the colour texture that CreateRenderTarget
// handed out is left to DestroyTexture.
void GlDevice::DestroyRenderTarget(GpuHandle target)
{
    if (auto depth = depthBuffers_.find(target); depth != depthBuffers_.end()) {
        glDeleteRenderbuffers(1, &depth->second);
        depthBuffers_.erase(depth);
    }
    const GLuint name = target;
    glDeleteFramebuffers(1, &name);
}

void GlDevice::BindRenderTarget(GpuHandle target, int width, int height)
{
    glBindFramebuffer(GL_FRAMEBUFFER, target);
    glViewport(0, 0, width, height);
}

void GlDevice::Clear(unsigned mask, Engine::Color color)
{
    GLbitfield bits = 0;
    if (mask & ClearColor) {
        glClearColor(color.r, color.g, color.b, color.a);
        bits |= GL_COLOR_BUFFER_BIT;
    }
    if (mask & ClearDepth) {
        bits |= GL_DEPTH_BUFFER_BIT;
    }
    if (bits != 0) {
        glClear(bits);
    }
}

std::vector<std::uint8_t> GlDevice::ReadPixels(int x, int y, int width, int height, TextureFormat format)
{
    // The cast comes first so that the whole product is computed in size_t: 30000 * 30000 * 4
    // would overflow an int.
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * BytesPerPixel(format));
    glReadPixels(x, y, width, height, PixelLayout(format), GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

GpuHandle GlDevice::CreateProgram(const std::string& name, const std::string& vertexBody,
                                  const std::string& fragmentBody)
{
    // GLSL wants the version line ahead of everything else. ES fragment shaders also have no
    // default float precision, so that header declares one.
    const std::string header = embedded_ ? "#version 300 es\nprecision mediump float;\n" : "#version 330 core\n";
    const GLuint vertex = CompileStage(GL_VERTEX_SHADER, header + vertexBody, name);
    GLuint fragment = 0;
    try {
        fragment = CompileStage(GL_FRAGMENT_SHADER, header + fragmentBody, name);
    } catch (...) {
        glDeleteShader(vertex);
        throw;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    // Bound locations take effect at link time, so these calls must precede glLinkProgram. The
    // slots match the attribute pointers set in the constructor.
    glBindAttribLocation(program, 0, "a_position");
    glBindAttribLocation(program, 1, "a_uv");
    glBindAttribLocation(program, 2, "a_color");
    glLinkProgram(program);
    // Attached shaders are only marked here; GL frees them together with the program.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetProgramInfoLog(program, sizeof log, nullptr, log);
        glDeleteProgram(program);
        throw std::runtime_error("shader " + name + " (link): " + log);
    }
    return program;
}

void GlDevice::DestroyProgram(GpuHandle program)
{
    // GL may hand out the same program name again, and old locations would then be applied to a
    // different shader.
    uniformLocations_.erase(program);
    glDeleteProgram(program);
}

int GlDevice::UniformLocation(GpuHandle program, const std::string& name)
{
    auto& cache = uniformLocations_[program];
    auto found = cache.find(name);
    if (found != cache.end()) {
        return found->second;
    }
    // A name the program lacks yields -1, which is cached too, so it is asked for only once.
    const int location = glGetUniformLocation(program, name.c_str());
    cache.emplace(name, location);
    return location;
}

void GlDevice::Draw(const DrawCall& call)
{
    // Empty calls leave before they are counted. With no vertices, the range end vertexCount - 1
    // below would also wrap to a huge unsigned value.
    if (call.vertexCount == 0 || call.program == 0) {
        return;
    }
    CountDraw();
    // glUniform calls act on the program in use, so this comes before any of them.
    glUseProgram(call.program);
    glUniformMatrix4fv(UniformLocation(call.program, "u_viewProjection"), 1, GL_FALSE, call.viewProjection.Data());
    for (std::size_t unit = 0; unit < call.textures.size(); ++unit) {
        glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
        glBindTexture(GL_TEXTURE_2D, call.textures[unit].texture);
        // A sampler uniform takes the texture unit's number, not the texture's name. GL ignores
        // location -1, so an unused sampler does no harm.
        glUniform1i(UniformLocation(call.program, call.textures[unit].sampler), static_cast<GLint>(unit));
    }
    // Texture creation and uploads bind to the active unit, so unit 0 is made active again.
    glActiveTexture(GL_TEXTURE0);
    for (const Uniform& uniform : call.uniforms) {
        const int location = UniformLocation(call.program, uniform.name);
        if (location < 0) {
            continue; // the shader does not use it
        }
        if (const float* f = std::get_if<float>(&uniform.value)) {
            glUniform1f(location, *f);
        } else if (const int* i = std::get_if<int>(&uniform.value)) {
            glUniform1i(location, *i);
        } else if (const Engine::Color* c = std::get_if<Engine::Color>(&uniform.value)) {
            glUniform4f(location, c->r, c->g, c->b, c->a);
        } else if (const Vector4* v = std::get_if<Vector4>(&uniform.value)) {
            glUniform4f(location, v->x, v->y, v->z, v->w);
        }
    }
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    // Specifying fresh storage lets the driver leave the old contents to draws still reading them,
    // instead of waiting.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(call.vertexCount * sizeof(GpuVertex)), call.vertices,
                 GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(call.indexCount * sizeof(std::uint32_t)),
                 call.indices, GL_STREAM_DRAW);
    // The range spares the driver a pass over the indices to find which vertices they use.
    glDrawRangeElements(GL_TRIANGLES, 0, static_cast<GLuint>(call.vertexCount - 1), call.indexCount, GL_UNSIGNED_INT,
                        nullptr);
}

} // namespace Brenso::Render
