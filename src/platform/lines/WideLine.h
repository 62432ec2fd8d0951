// WideLine: a named line through a list of points, drawn as a mesh with a material, a width in
// screen pixels, a colour and a sorting layer and order. The mesh is rebuilt by Draw when the
// points, the style or the camera's pixel size changed since the last build.
#pragma once

#include "platform/engine/Component.h"
#include "platform/lines/LineGeometry.h"
#include "platform/render/Material.h"

#include <memory>
#include <string>
#include <vector>

namespace Brenso::Render {
class Camera;
class MeshRenderer;
}

namespace Brenso::Lines {

class WideLine : public Engine::Component {
public:
    // Makes the scene object `name` with the line on it (points in world space).
    static WideLine* Create(const std::string& name, const std::vector<Engine::Vector3>& points,
                            std::shared_ptr<Render::Material> material, float widthPixels, bool continuous = true);

    const std::vector<Engine::Vector3>& Points() const { return points_; }
    // Copied into the kept points (reusing their storage) only when they differ.
    void SetPoints(const std::vector<Engine::Vector3>& points);
    float WidthPixels() const { return widthPixels_; }
    void SetWidthPixels(float width);
    Engine::Color GetColor() const { return style_.color; }
    void SetColor(Engine::Color color);
    void SetMaterial(std::shared_ptr<Render::Material> material);
    void SetSortingLayer(const std::string& layer);
    void SetSortingOrder(int order);
    // The camera whose pixels the width is measured in; null: the main camera.
    void SetCamera(Render::Camera* camera);

    // Rebuilds the mesh if anything it depends on changed.
    void Draw();
    const Render::Mesh& GetMesh() const { return *mesh_; }
    // World units per screen pixel used by the last build.
    float WorldPerPixel() const { return worldPerPixel_; }

    void Awake() override;
    void LateUpdate() override { Draw(); }

private:
    float CurrentWorldPerPixel() const;

    std::vector<Engine::Vector3> points_;
    float widthPixels_ = 1;
    LineStyle style_;
    std::shared_ptr<Render::Mesh> mesh_ = std::make_shared<Render::Mesh>();
    Render::MeshRenderer* renderer_ = nullptr;
    Engine::Ref<Render::Camera> camera_;
    float worldPerPixel_ = 0;
    bool dirty_ = true;
};

} // namespace Brenso::Lines
