// Collects the triangles of a camera's renderers in drawing order and sends them in as few draw
// calls as possible: one per run of renderers sharing texture, material (and so shader) and
// sorting layer. With batching off every Add is its own draw call (the reference path of the
// sprite benchmark).
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/engine/Matrix4x4.h"
#include "platform/render/GpuDevice.h"
#include "platform/render/Material.h"
#include "platform/render/Texture.h"

namespace Brenso::Render {

class SpriteBatch {
public:
    void Begin(const Engine::Matrix4x4& viewProjection);
    // `texture` null uses the material's main texture, or white when it has none.
    void Add(Texture* texture, Material* material, int sortingLayer, std::span<const GpuVertex> vertices,
             std::span<const std::uint32_t> indices);
    // Four corners in the order bottom-left, top-left, top-right, bottom-right.
    void AddQuad(Texture* texture, Material* material, int sortingLayer, const GpuVertex (&corners)[4]);
    void End();

    void SetBatching(bool enabled) { batching_ = enabled; }
    bool Batching() const { return batching_; }
    // Draw calls sent since Begin.
    int DrawCalls() const { return drawCalls_; }

    // The material sprites and text use unless they carry their own ("Brenso/Sprite").
    static Material* DefaultMaterial();
    static Texture* WhiteTexture();

private:
    void Flush();

    Engine::Matrix4x4 viewProjection_;
    Texture* texture_ = nullptr;
    Material* material_ = nullptr;
    int sortingLayer_ = 0;
    std::vector<GpuVertex> vertices_;
    std::vector<std::uint32_t> indices_;
    bool batching_ = true;
    int drawCalls_ = 0;
};

} // namespace Brenso::Render
