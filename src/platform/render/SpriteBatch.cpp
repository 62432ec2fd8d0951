// Draw-call batching.
#include "platform/render/SpriteBatch.h"

#include <algorithm>

#include "platform/render/Graphics.h"

namespace Brenso::Render {

// Gathers geometry that shares a texture, a material and a sorting layer, and hands it to the
// device as one draw call. Between Begin and End, each add goes through BeginRun, which flushes
// the pending run when one of those keys changes, then appends its vertices and indices and closes
// with EndAdd. Runs are drawn in the order they were added and never regrouped. The batch keeps
// raw texture and material pointers, so both must live until the flush. Begin drops anything
// pending and zeroes the call count, which can still be read after End.
void SpriteBatch::Begin(const Engine::Matrix4x4& viewProjection)
{
    viewProjection_ = viewProjection;
    texture_ = nullptr;
    material_ = nullptr;
    vertexCount_ = 0;
    indexCount_ = 0;
    drawCalls_ = 0;
}

// Returns the index the next vertex will get, which callers add to their own indices: with 8
// vertices pending it is 8 if the keys match, and 0 after a flush.
std::uint32_t SpriteBatch::BeginRun(Texture* texture, Material* material, int sortingLayer)
{
    if (material == nullptr) {
        material = DefaultMaterial();
    }
    // Resolved before the comparison below, so a null texture and the same texture passed by
    // pointer share a run.
    if (texture == nullptr) {
        texture = material->MainTexture() ? material->MainTexture().get() : WhiteTexture();
    }
    if (vertexCount_ != 0 && (texture != texture_ || material != material_ || sortingLayer != sortingLayer_)) {
        Flush();
    }
    texture_ = texture;
    material_ = material;
    sortingLayer_ = sortingLayer;
    return static_cast<std::uint32_t>(vertexCount_);
}

void SpriteBatch::EndAdd()
{
    if (!batching_) {
        Flush();
    }
}

void SpriteBatch::Add(Texture* texture, Material* material, int sortingLayer, std::span<const GpuVertex> vertices,
                      std::span<const std::uint32_t> indices)
{
    const std::uint32_t base = BeginRun(texture, material, sortingLayer);
    std::copy(vertices.begin(), vertices.end(), AppendVertices(vertices.size()));
    std::uint32_t* out = AppendIndices(indices.size());
    // The caller's indices count from its own first vertex: with base 4, the triangle 0, 1, 2
    // becomes 4, 5, 6.
    for (std::uint32_t index : indices) {
        *out++ = base + index;
    }
    EndAdd();
}

void SpriteBatch::AddQuad(Texture* texture, Material* material, int sortingLayer, const GpuVertex (&corners)[4])
{
    const std::uint32_t base = BeginRun(texture, material, sortingLayer);
    std::copy(corners, corners + 4, AppendVertices(4));
    AppendQuadIndices(base);
    EndAdd();
}

// Two triangles share the diagonal from corner 0 to corner 2: base 4 gives 4, 5, 6 and 4, 6, 7.
// The corners must therefore follow the outline, as RectCorners orders them.
void SpriteBatch::AppendQuadIndices(std::uint32_t base)
{
    std::uint32_t* out = AppendIndices(6);
    out[0] = base;
    out[1] = base + 1;
    out[2] = base + 2;
    out[3] = base;
    out[4] = base + 2;
    out[5] = base + 3;
}

void SpriteBatch::RectCorners(const Engine::Matrix4x4& toWorld, Engine::Vector2 min, Engine::Vector2 max,
                              Engine::Vector2 uvMin, Engine::Vector2 uvMax, ColorBytes color, GpuVertex (&corners)[4])
{
    // The corners share their column products; the sums keep MultiplyPoint3x4's order (z = 0
    // adds nothing).
    const float(&m)[4][4] = toWorld.m;
    // Indexed by rectangle axis, then min or max, then world component. The four corners need 12
    // products this way instead of 24.
    float columns[2][2][3];
    for (int axis = 0; axis < 3; ++axis) {
        columns[0][0][axis] = m[0][axis] * min.x;
        columns[0][1][axis] = m[0][axis] * max.x;
        columns[1][0][axis] = m[1][axis] * min.y;
        columns[1][1][axis] = m[1][axis] * max.y;
    }
    // xi and yi pick min (0) or max (1), and m[3] is the translation: with no rotation or scale,
    // min.x = 2 and a translation of 10 give x = 12.
    auto corner = [&](int xi, int yi, float u, float v) {
        return GpuVertex{columns[0][xi][0] + columns[1][yi][0] + m[3][0],
                         columns[0][xi][1] + columns[1][yi][1] + m[3][1],
                         columns[0][xi][2] + columns[1][yi][2] + m[3][2],
                         u,
                         v,
                         color.r,
                         color.g,
                         color.b,
                         color.a};
    };
    corners[0] = corner(0, 0, uvMin.x, uvMin.y);
    corners[1] = corner(0, 1, uvMin.x, uvMax.y);
    corners[2] = corner(1, 1, uvMax.x, uvMax.y);
    corners[3] = corner(1, 0, uvMax.x, uvMin.y);
}

void SpriteBatch::AddRect(Texture* texture, int sortingLayer, const Engine::Matrix4x4& toWorld, Engine::Vector2 min,
                          Engine::Vector2 max, Engine::Vector2 uvMin, Engine::Vector2 uvMax, ColorBytes color)
{
    GpuVertex corners[4];
    RectCorners(toWorld, min, max, uvMin, uvMax, color, corners);
    AddQuad(texture, nullptr, sortingLayer, corners);
}

// Without this the last run would stay pending and the next Begin would discard it.
void SpriteBatch::End() { Flush(); }

void SpriteBatch::Flush()
{
    if (vertexCount_ == 0 || material_ == nullptr) {
        vertexCount_ = 0;
        indexCount_ = 0;
        return;
    }
    DrawCall call;
    call.program = material_->GetShader() ? material_->GetShader()->Program() : 0;
    call.viewProjection = viewProjection_;
    // The run's texture takes the place of the material's own "_MainTex", which the loop skips so
    // the name is not listed twice. One material can thus serve many textures.
    call.textures.push_back({"_MainTex", texture_->Handle()});
    for (const auto& [name, texture] : material_->Textures()) {
        if (name != "_MainTex") {
            call.textures.push_back({name, texture->Handle()});
        }
    }
    for (const auto& [name, value] : material_->Values()) {
        call.uniforms.push_back({name, value});
    }
    call.vertices = vertices_.data();
    call.vertexCount = static_cast<int>(vertexCount_);
    call.indices = indices_.data();
    call.indexCount = static_cast<int>(indexCount_);
    // A run whose shader is absent or does not compile is dropped and not counted.
    if (call.program != 0) {
        Graphics::Device().Draw(call);
        ++drawCalls_;
    }
    // Only the counts are reset, so they, not the arrays, tell what is pending.
    vertexCount_ = 0;
    indexCount_ = 0;
}

Material* SpriteBatch::DefaultMaterial()
{
    static std::unique_ptr<Material> material;
    if (!material || !material->GetShader()) {
        material = std::make_unique<Material>(Shader::Find("Brenso/Sprite"));
    }
    return material.get();
}

Texture* SpriteBatch::WhiteTexture()
{
    static std::shared_ptr<Texture> white = [] {
        auto texture = std::make_shared<Texture>(1, 1, TextureFormat::RGBA32, "white");
        texture->SetPixel(0, 0, Engine::Color::White());
        return texture;
    }();
    return white.get();
}

} // namespace Brenso::Render
