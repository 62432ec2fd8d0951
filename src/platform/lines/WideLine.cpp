// WideLine: keeps the mesh in step with the points and the camera.
#include "platform/lines/WideLine.h"

#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"

namespace Brenso::Lines {

// Keeps a scene object's line mesh matched to its points and to a width given in pixels. Setters
// that affect the shape or colour only store the value and mark it dirty; Draw, run from
// LateUpdate, does the rebuilding, so several changes in a frame cost one build. Material and
// sorting go straight to the renderer that Awake finds, and are dropped if set before Awake has
// run.
WideLine* WideLine::Create(const std::string& name, const std::vector<Engine::Vector3>& points,
                           std::shared_ptr<Render::Material> material, float widthPixels, bool continuous)
{
    Engine::GameObject* object = Engine::GameObject::Create(name);
    WideLine* line = object->AddComponent<WideLine>();
    line->style_.continuous = continuous;
    line->SetMaterial(std::move(material));
    line->SetWidthPixels(widthPixels);
    line->SetPoints(points);
    return line;
}

void WideLine::Awake()
{
    Engine::GameObject& object = GetGameObject();
    // The filter is handed this very mesh, so Draw refills it in place; pointing mesh_ at a new
    // object would leave the filter with the old one.
    object.GetOrAddComponent<Render::MeshFilter>()->SetMesh(mesh_);
    renderer_ = object.GetOrAddComponent<Render::MeshRenderer>();
}

void WideLine::SetPoints(const std::vector<Engine::Vector3>& points)
{
    if (points == points_)
        return;
    points_ = points;
    dirty_ = true;
}

void WideLine::SetWidthPixels(float width)
{
    if (width == widthPixels_)
        return;
    widthPixels_ = width;
    dirty_ = true;
}

void WideLine::SetColor(Engine::Color color)
{
    style_.color = color;
    dirty_ = true;
}

void WideLine::SetMaterial(std::shared_ptr<Render::Material> material)
{
    if (renderer_)
        renderer_->SetMaterial(std::move(material));
}

void WideLine::SetSortingLayer(const std::string& layer)
{
    if (renderer_)
        renderer_->SetSortingLayerName(layer);
}

void WideLine::SetSortingOrder(int order)
{
    if (renderer_)
        renderer_->SetSortingOrder(order);
}

void WideLine::SetCamera(Render::Camera* camera)
{
    camera_ = camera;
    dirty_ = true;
}

float WideLine::CurrentWorldPerPixel() const
{
    // With no camera set and no main camera, the screen height and a half-height of 5 stand in.
    Render::Camera* camera = camera_ ? camera_.Get() : Render::Camera::Main();
    int pixels = camera ? camera->PixelHeight() : Engine::Application::ScreenHeight();
    float size = camera ? camera->orthographicSize : 5.0f;
    // orthographicSize is half the visible height, hence the 2: size 5 over 1000 pixels gives
    // 0.01. A height of zero gives 0, which leads to an empty mesh.
    return pixels > 0 ? 2 * size / float(pixels) : 0.0f;
}

void WideLine::Draw()
{
    float perPixel = CurrentWorldPerPixel();
    // The scale is compared on each call because a zoom or resize does not set dirty_.
    if (!dirty_ && perPixel == worldPerPixel_)
        return;
    worldPerPixel_ = perPixel;
    style_.width = widthPixels_ * perPixel;
    // The line's object may sit anywhere: the points are world points, the mesh is local.
    std::vector<Engine::Vector3> local;
    local.reserve(points_.size());
    const Engine::Transform& t = GetTransform();
    for (const auto& p : points_)
        local.push_back(t.InverseTransformPoint(p));
    BuildLineMesh(local, style_, *mesh_);
    dirty_ = false;
}

} // namespace Brenso::Lines
