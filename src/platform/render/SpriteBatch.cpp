// Draw-call batching.
#include "platform/render/SpriteBatch.h"

#include "platform/render/Graphics.h"

namespace Brenso::Render {

void SpriteBatch::Begin(const Engine::Matrix4x4& viewProjection)
{
    viewProjection_ = viewProjection;
    texture_ = nullptr;
    material_ = nullptr;
    vertices_.clear();
    indices_.clear();
    drawCalls_ = 0;
}

void SpriteBatch::Add(Texture* texture, Material* material, int sortingLayer, std::span<const GpuVertex> vertices,
                      std::span<const std::uint32_t> indices)
{
    if (material == nullptr) {
        material = DefaultMaterial();
    }
    if (texture == nullptr) {
        texture = material->MainTexture() ? material->MainTexture().get() : WhiteTexture();
    }
    if (!vertices_.empty() && (texture != texture_ || material != material_ || sortingLayer != sortingLayer_)) {
        Flush();
    }
    texture_ = texture;
    material_ = material;
    sortingLayer_ = sortingLayer;
    const auto base = static_cast<std::uint32_t>(vertices_.size());
    vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
    for (std::uint32_t index : indices) {
        indices_.push_back(base + index);
    }
    if (!batching_) {
        Flush();
    }
}

void SpriteBatch::AddQuad(Texture* texture, Material* material, int sortingLayer, const GpuVertex (&corners)[4])
{
    static constexpr std::uint32_t quad[6] = {0, 1, 2, 0, 2, 3};
    Add(texture, material, sortingLayer, std::span<const GpuVertex>(corners, 4), quad);
}

void SpriteBatch::End() { Flush(); }

void SpriteBatch::Flush()
{
    if (vertices_.empty() || material_ == nullptr) {
        vertices_.clear();
        indices_.clear();
        return;
    }
    DrawCall call;
    call.program = material_->GetShader() ? material_->GetShader()->Program() : 0;
    call.viewProjection = viewProjection_;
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
    call.vertexCount = static_cast<int>(vertices_.size());
    call.indices = indices_.data();
    call.indexCount = static_cast<int>(indices_.size());
    if (call.program != 0) {
        Graphics::Device().Draw(call);
        ++drawCalls_;
    }
    vertices_.clear();
    indices_.clear();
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
