// Drawable registry.
#include "platform/render/Drawable.h"

#include "platform/render/SortingLayers.h"

#include <algorithm>
#include <limits>

namespace Brenso::Render {

namespace {
// Keeps the list of live drawables and helps renderers with bounds and vertices. Construction
// appends an object and destruction erases it, both raising a counter by which a reader can tell
// that the list changed. The sorting layer's order is cached with the generation of the layer
// table it was read from, so sorting need not look up names each time.
long long nextSerial = 1;
unsigned long long registryChanges = 0;
} // namespace

std::vector<Drawable*>& Drawable::Registry()
{
    // Built on first use, so a drawable constructed during static initialisation still finds it.
    static std::vector<Drawable*> all;
    return all;
}

Drawable::Drawable() : serial_(nextSerial++)
{
    Registry().push_back(this);
    ++registryChanges;
}

Drawable::~Drawable()
{
    ++registryChanges;
    auto& all = Registry();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

const std::vector<Drawable*>& Drawable::All() { return Registry(); }

unsigned long long Drawable::RegistryChanges() { return registryChanges; }

void Drawable::SetSortingLayerName(const std::string& name)
{
    Renderer::SetSortingLayerName(name);
    // Generation 0 marks the cached order stale, so the next SortingLayerOrder() looks up the new
    // name.
    layerGeneration_ = 0;
}

int Drawable::LookUpSortingLayer() const
{
    layerOrder_ = SortingLayers::OrderOf(SortingLayerName());
    layerGeneration_ = SortingLayers::Generation();
    return layerOrder_;
}

Engine::Rect TransformBounds(const Engine::Matrix4x4& toWorld, Engine::Rect local)
{
    float minX = std::numeric_limits<float>::max(), minY = minX;
    // lowest(), as min() is the smallest positive float and would spoil boxes at negative
    // coordinates.
    float maxX = std::numeric_limits<float>::lowest(), maxY = maxX;
    for (Engine::Vector2 corner :
         {Engine::Vector2{local.x, local.y}, Engine::Vector2{local.XMax(), local.y},
          Engine::Vector2{local.x, local.YMax()}, Engine::Vector2{local.XMax(), local.YMax()}}) {
        // Rotation moves the extremes to other corners, so all four are taken: {0, 0, 2, 1} turned
        // 90 degrees counter-clockwise becomes {-1, 0, 1, 2}.
        const Engine::Vector3 world = toWorld.MultiplyPoint3x4({corner.x, corner.y, 0.0f});
        minX = std::min(minX, world.x);
        minY = std::min(minY, world.y);
        maxX = std::max(maxX, world.x);
        maxY = std::max(maxY, world.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

GpuVertex MakeVertex(Engine::Vector3 position, float u, float v, Engine::Color color)
{
    return MakeVertex(position, u, v, ColorBytes::From(color));
}

GpuVertex MakeVertex(Engine::Vector3 position, float u, float v, ColorBytes color)
{
    return GpuVertex{position.x, position.y, position.z, u, v, color.r, color.g, color.b, color.a};
}

} // namespace Brenso::Render
