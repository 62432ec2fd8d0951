// Base of every renderer the render layer draws (sprites, text, meshes). Each live drawable is
// known to the pipeline from construction to destruction; it is drawn while its component is
// enabled, visible and on an object active in the hierarchy whose layer a camera culls in.
#pragma once

#include <vector>

#include "platform/engine/Rect.h"
#include "platform/engine/Renderer.h"
#include "platform/render/ColorBytes.h"
#include "platform/render/SortingLayers.h"
#include "platform/render/SpriteBatch.h"

namespace Brenso::Render {

class Drawable : public Engine::Renderer {
public:
    Drawable();
    ~Drawable() override;

    // Emits the renderer's triangles in world space.
    virtual void Draw(SpriteBatch& batch) = 0;

    // Creation order: ties in sorting are broken by it, so drawing is stable.
    long long Serial() const { return serial_; }
    // Every live drawable; the pipeline keeps them in last frame's drawing order.
    static const std::vector<Drawable*>& All();
    // Changes whenever a drawable comes or goes.
    static unsigned long long RegistryChanges();

    void SetSortingLayerName(const std::string& name) override;
    // SortingLayers::OrderOf(SortingLayerName()), looked up again only when the name or the
    // layers change.
    int SortingLayerOrder() const
    {
        return layerGeneration_ == SortingLayers::Generation() ? layerOrder_ : LookUpSortingLayer();
    }

private:
    friend class RenderPipeline;
    static std::vector<Drawable*>& Registry();
    int LookUpSortingLayer() const;

    long long serial_;
    mutable int layerOrder_ = 0;
    mutable int layerGeneration_ = 0; // 0: not looked up
};

// The axis-aligned box around a local rectangle (z = 0) taken through `toWorld`.
Engine::Rect TransformBounds(const Engine::Matrix4x4& toWorld, Engine::Rect local);

// Fills a vertex from a world position, texture coordinate and colour.
GpuVertex MakeVertex(Engine::Vector3 position, float u, float v, Engine::Color color);
GpuVertex MakeVertex(Engine::Vector3 position, float u, float v, ColorBytes color);

} // namespace Brenso::Render
