// Camera rendering.
#include "platform/render/RenderPipeline.h"

#include <algorithm>

#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Drawable.h"
#include "platform/render/Graphics.h"
#include "platform/render/SortingLayers.h"

namespace Brenso::Render {

namespace {
SpriteBatch& Batch()
{
    static SpriteBatch batch;
    return batch;
}
int frameDrawCalls = 0;

struct SortEntry {
    Drawable* drawable;
    int layerOrder;
    int order;
    float z;
};
} // namespace

std::vector<Drawable*> RenderPipeline::VisibleDrawables(const Camera& camera)
{
    std::vector<SortEntry> entries;
    for (Drawable* drawable : Drawable::All()) {
        if (!drawable->IsAlive() || !drawable->Visible() || !drawable->IsActiveAndEnabled()) {
            continue;
        }
        const int layer = drawable->GetGameObject().Layer();
        if ((static_cast<unsigned>(camera.cullingMask) & (1u << layer)) == 0) {
            continue;
        }
        entries.push_back({drawable, SortingLayers::OrderOf(drawable->SortingLayerName()), drawable->SortingOrder(),
                           drawable->GetTransform().Position().z});
    }
    std::sort(entries.begin(), entries.end(), [](const SortEntry& a, const SortEntry& b) {
        if (a.layerOrder != b.layerOrder)
            return a.layerOrder < b.layerOrder;
        if (a.order != b.order)
            return a.order < b.order;
        if (a.z != b.z)
            return a.z > b.z;
        return a.drawable->Serial() < b.drawable->Serial();
    });
    std::vector<Drawable*> result;
    result.reserve(entries.size());
    for (const SortEntry& entry : entries) {
        result.push_back(entry.drawable);
    }
    return result;
}

void RenderPipeline::RenderCamera(Camera& camera)
{
    GpuDevice& device = Graphics::Device();
    if (!device.WantsGeometry()) {
        return;
    }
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
    for (Drawable* drawable : VisibleDrawables(camera)) {
        drawable->Draw(batch);
    }
    batch.End();
    frameDrawCalls += batch.DrawCalls();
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
    for (Camera* camera : Camera::CameraList()) {
        RenderCamera(*camera);
    }
}

int RenderPipeline::FrameDrawCalls() { return frameDrawCalls; }

void RenderPipeline::SetBatching(bool enabled) { Batch().SetBatching(enabled); }

} // namespace Brenso::Render
