// Camera rendering.
#include "platform/render/RenderPipeline.h"

#include <algorithm>
#include <cstdint>

#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Drawable.h"
#include "platform/render/Graphics.h"

namespace Brenso::Render {

namespace {
SpriteBatch& Batch()
{
    static SpriteBatch batch;
    return batch;
}
int frameDrawCalls = 0;

// What a frame needs of a drawable, copied out so sorting and culling touch no drawable: layer
// order and sorting order in one number, then distance (farther first), then creation order;
// whether it is drawn at all, and its object's layer.
} // namespace

struct RenderPipeline::SortEntry {
    std::uint64_t rank;
    float z;
    long long serial;
    Drawable* drawable;
    int layer;
    bool shown;
};

namespace {
using SortEntry = RenderPipeline::SortEntry;

std::uint64_t Rank(int layerOrder, int order)
{
    // Both offset into unsigned ranges so the combined number sorts as the pair does.
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(layerOrder) ^ 0x80000000u) << 32) |
           (static_cast<std::uint32_t>(order) ^ 0x80000000u);
}

bool DrawnBefore(const SortEntry& a, const SortEntry& b)
{
    if (a.rank != b.rank)
        return a.rank < b.rank;
    if (a.z != b.z)
        return a.z > b.z;
    return a.serial < b.serial;
}

} // namespace

// Keys rarely change from one frame to the next: once the registry is kept in drawing order, one
// pass finds it still in order. Drawables outside a scene go last.
const std::vector<RenderPipeline::SortEntry>& RenderPipeline::SortedEntries()
{
    static std::vector<SortEntry> entries;
    std::vector<Drawable*>& all = Drawable::Registry();
    entries.resize(all.size());
    for (std::size_t i = 0; i < all.size(); ++i) {
        Drawable* drawable = all[i];
        if (!drawable->IsAlive() || !drawable->HasGameObject()) {
            entries[i] = {~std::uint64_t{0}, 0.0f, drawable->Serial(), drawable, 0, false};
            continue;
        }
        entries[i] = {Rank(drawable->SortingLayerOrder(), drawable->SortingOrder()),
                      drawable->GetTransform().Position().z,
                      drawable->Serial(),
                      drawable,
                      drawable->GetGameObject().Layer(),
                      drawable->Visible() && drawable->IsActiveAndEnabled()};
    }
    if (!std::is_sorted(entries.begin(), entries.end(), DrawnBefore)) {
        std::sort(entries.begin(), entries.end(), DrawnBefore);
        for (std::size_t i = 0; i < entries.size(); ++i) {
            all[i] = entries[i].drawable;
        }
    }
    return entries;
}

namespace {
bool Sees(const Camera& camera, const SortEntry& entry)
{
    return entry.shown && (static_cast<unsigned>(camera.cullingMask) & (1u << entry.layer)) != 0;
}
} // namespace

std::vector<Drawable*> RenderPipeline::VisibleDrawables(const Camera& camera)
{
    std::vector<Drawable*> result;
    for (const SortEntry& entry : SortedEntries()) {
        if (Sees(camera, entry)) {
            result.push_back(entry.drawable);
        }
    }
    return result;
}

void RenderPipeline::RenderCamera(Camera& camera)
{
    if (!Graphics::Device().WantsGeometry()) {
        return;
    }
    RenderCamera(camera, SortedEntries());
}

void RenderPipeline::RenderCamera(Camera& camera, const std::vector<SortEntry>& entries)
{
    GpuDevice& device = Graphics::Device();
    RenderTexture* target = camera.TargetTexture() ? camera.TargetTexture() : RenderTexture::Active();
    if (target != nullptr) {
        device.BindRenderTarget(target->Target(), target->Width(), target->Height());
    } else {
        device.BindRenderTarget(0, Engine::Application::ScreenWidth(), Engine::Application::ScreenHeight());
    }
    switch (camera.clearFlags) {
    case CameraClearFlags::SolidColor:
        device.Clear(ClearColor | ClearDepth, camera.backgroundColor);
        break;
    case CameraClearFlags::Depth:
        device.Clear(ClearDepth, camera.backgroundColor);
        break;
    case CameraClearFlags::Nothing:
        break;
    }
    SpriteBatch& batch = Batch();
    batch.Begin(camera.ViewProjectionMatrix());
    for (const SortEntry& entry : entries) {
        if (Sees(camera, entry)) {
            entry.drawable->Draw(batch);
        }
    }
    batch.End();
    frameDrawCalls += batch.DrawCalls();
    camera.RunPostRender();
    RenderTexture::BindActive();
}

void RenderPipeline::RenderFrame()
{
    frameDrawCalls = 0;
    GpuDevice& device = Graphics::Device();
    RenderTexture::SetActive(nullptr);
    device.BeginFrame();
    if (!device.WantsGeometry()) {
        return;
    }
    device.Clear(ClearColor | ClearDepth, Engine::Color::Black());
    // Sorted again only when a camera's post-render step made or removed a drawable.
    const std::vector<SortEntry>* entries = nullptr;
    unsigned long long sortedAt = 0;
    for (Camera* camera : Camera::CameraList()) {
        if (entries == nullptr || sortedAt != Drawable::RegistryChanges()) {
            entries = &SortedEntries();
            sortedAt = Drawable::RegistryChanges();
        }
        RenderCamera(*camera, *entries);
    }
}

int RenderPipeline::FrameDrawCalls() { return frameDrawCalls; }

void RenderPipeline::SetBatching(bool enabled) { Batch().SetBatching(enabled); }

} // namespace Brenso::Render
