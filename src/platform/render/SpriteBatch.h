// Collects the triangles of a camera's renderers in drawing order and sends them in as few draw
// calls as possible: one per run of renderers sharing texture, material (and so shader) and
// sorting layer. With batching off every Add is its own draw call (the reference path of the
// sprite benchmark).
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/engine/Matrix4x4.h"
#include "platform/engine/Vector2.h"
#include "platform/render/ColorBytes.h"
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
    // The local rectangle min..max (z = 0) taken to world space by `toWorld`, textured uvMin..uvMax
    // in one colour.
    void AddRect(Texture* texture, int sortingLayer, const Engine::Matrix4x4& toWorld, Engine::Vector2 min,
                 Engine::Vector2 max, Engine::Vector2 uvMin, Engine::Vector2 uvMax, ColorBytes color);
    // The corners AddRect adds for the same rectangle, in AddQuad's order, for renderers that keep
    // them while nothing they depend on changes.
    static void RectCorners(const Engine::Matrix4x4& toWorld, Engine::Vector2 min, Engine::Vector2 max,
                            Engine::Vector2 uvMin, Engine::Vector2 uvMax, ColorBytes color, GpuVertex (&corners)[4]);
    void End();

    void SetBatching(bool enabled) { batching_ = enabled; }
    bool Batching() const { return batching_; }
    // Draw calls sent since Begin.
    int DrawCalls() const { return drawCalls_; }

    // The material sprites and text use unless they carry their own ("Brenso/Sprite").
    static Material* DefaultMaterial();
    static Texture* WhiteTexture();

private:
    // Starts a new run (flushing the last) unless the texture, material and layer continue it;
    // returns the index the added vertices start at.
    std::uint32_t BeginRun(Texture* texture, Material* material, int sortingLayer);
    void AppendQuadIndices(std::uint32_t base);
    void EndAdd();
    void Flush();
    // Room for `count` more at the end of the run. The buffers only grow: a frame reuses the
    // last frame's memory.
    GpuVertex* AppendVertices(std::size_t count)
    {
        if (vertexCount_ + count > vertices_.size())
            vertices_.resize(std::max(2 * vertices_.size(), vertexCount_ + count));
        GpuVertex* out = vertices_.data() + vertexCount_;
        vertexCount_ += count;
        return out;
    }
    std::uint32_t* AppendIndices(std::size_t count)
    {
        if (indexCount_ + count > indices_.size())
            indices_.resize(std::max(2 * indices_.size(), indexCount_ + count));
        std::uint32_t* out = indices_.data() + indexCount_;
        indexCount_ += count;
        return out;
    }

    Engine::Matrix4x4 viewProjection_;
    Texture* texture_ = nullptr;
    Material* material_ = nullptr;
    int sortingLayer_ = 0;
    std::vector<GpuVertex> vertices_; // the first vertexCount_ are the run's
    std::vector<std::uint32_t> indices_;
    std::size_t vertexCount_ = 0;
    std::size_t indexCount_ = 0;
    bool batching_ = true;
    int drawCalls_ = 0;
};

} // namespace Brenso::Render
